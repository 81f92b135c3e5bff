#pragma once
// The plain view skin: a rectangle and the background picture of the orientation.
#include "ViewSkinBase.h"

class ViewSkin : public ViewSkinBase {
    Q_OBJECT
public:
    explicit ViewSkin(QWidget* host);
    // Places the skin behind everything `host` holds.
    static ViewSkin* apply(QWidget* host) { return new ViewSkin(host); }
};

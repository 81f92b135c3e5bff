#pragma once
// A view skin with the logo at the top in its picture's proportions.
#include "ViewSkinBase.h"

class ViewSkinLowTop : public ViewSkinBase {
    Q_OBJECT
public:
    explicit ViewSkinLowTop(QWidget* host);
    // Places the skin behind everything `host` holds.
    static ViewSkinLowTop* apply(QWidget* host) { return new ViewSkinLowTop(host); }
};

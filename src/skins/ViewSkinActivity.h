#pragma once
// The view skin of the list screens: a rectangle, the background picture and both bars.
#include "ViewSkinBase.h"

class ViewSkinActivity : public ViewSkinBase {
    Q_OBJECT
public:
    explicit ViewSkinActivity(QWidget* host);
    // Places the skin behind everything `host` holds.
    static ViewSkinActivity* apply(QWidget* host) { return new ViewSkinActivity(host); }
};

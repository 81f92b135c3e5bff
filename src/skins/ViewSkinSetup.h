#pragma once
// A view skin with a top and a bottom bar, each 8 % of the height in portrait and 11.2 % in landscape.
#include "ViewSkinBase.h"

class ViewSkinSetup : public ViewSkinBase {
    Q_OBJECT
public:
    explicit ViewSkinSetup(QWidget* host);
    // Places the skin behind everything `host` holds.
    static ViewSkinSetup* apply(QWidget* host) { return new ViewSkinSetup(host); }
};

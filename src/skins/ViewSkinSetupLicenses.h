#pragma once
// The main screen's view skin: the logo group 16 % high in portrait, 22.4 % in landscape, 24 % on any phone.
#include "ViewSkinBase.h"

class ViewSkinSetupLicenses : public ViewSkinBase {
    Q_OBJECT
public:
    explicit ViewSkinSetupLicenses(QWidget* host);
    // Places the skin behind everything `host` holds.
    static ViewSkinSetupLicenses* apply(QWidget* host) { return new ViewSkinSetupLicenses(host); }

protected:
    double chooseLogoPercent() override;
};

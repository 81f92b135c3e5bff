#pragma once
// The receiver's view skin: on a phone its bottom bar follows the screen's height in pixels,
// since a tall screen has a deeper bottom edge.
#include "ViewSkinBase.h"

class ViewSkinReceiver : public ViewSkinBase {
    Q_OBJECT
public:
    explicit ViewSkinReceiver(QWidget* host);
    // Places the skin behind everything `host` holds.
    static ViewSkinReceiver* apply(QWidget* host) { return new ViewSkinReceiver(host); }

protected:
    double chooseBottomBarPercent() override;
};

#include "AlertBase.h"
#include "ChromeSkin.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/PopUpManager.h"
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

AlertBase::AlertBase(const SkinMaker& makeSkin, const Widths& widths, QWidget* parent)
    : ui::PopUp(parent)
    , m_skin(makeSkin(this))
    , m_widths(widths)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_skin->setParent(this);
    layout->addWidget(m_skin);
    setPercentWidth(widths.startingPercent);
}

AlertBase::~AlertBase() = default;

QVBoxLayout* AlertBase::contentLayout() const
{
    return m_skin->contentLayout();
}

void AlertBase::closePopUp()
{
    ui::PopUpManager::close(this);
}

void AlertBase::creationComplete()
{
    commitFields();
    if (isOnStage())
        applyDeviceWidth();
    QPointer<AlertBase> self(this);
    platform::rt().scheduler().onNextFrame([self] {
        if (self)
            self->centre();
    });
}

void AlertBase::applyDeviceWidth()
{
    const int stageWidth = platform::rt().stage().widthPx();
    std::optional<double> fraction;
    if (GLOB::getIsPhone())
        fraction = m_widths.phone;
    if (GLOB::getIstablet() && !GLOB::getIsLandscape())
        fraction = m_widths.tabletPortrait;
    if (GLOB::getIstablet() && GLOB::getIsLandscape())
        fraction = m_widths.tabletLandscape;
    // Without a device class the starting width stays, as it is now: from here on the width
    // no longer follows the container, whichever rule gave it.
    const int chosen = fraction ? static_cast<int>(std::lround(stageWidth * *fraction)) : width();
    setExplicitWidth(chosen);
}

void AlertBase::centre()
{
    // The size of this moment; the pop-up is not placed again afterwards.
    const QSize container = containerSize();
    placeAt((container.width() - width()) / 2, (container.height() - height()) / 2);
}

void AlertBase::popUpOpened()
{
    m_skin->setSkinState(QStringLiteral("normal"));
}

void AlertBase::popUpClosing(std::function<void()> remove)
{
    m_skin->setSkinState(QStringLiteral("closed"), std::move(remove));
}

#include "BusyPopup.h"
#include "AlertSkin.h"
#include "BusySpinner.h"
#include "platform/Runtime.h"
#include "platform/ui/Style.h"
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

BusyPopup::BusyPopup(QWidget* parent)
    : ui::PopUp(parent)
{
    ui::Style::setStyleName(this, QStringLiteral("startScreenBack"));
    // Set on the overlay itself, so that no rule of the sheet turns it another colour.
    setBackgroundColor(QColor(0xFF, 0xFF, 0xFF));
    setWindowOpacity(1.0);
    setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_skin = new AlertSkin(this, this);
    layout->addWidget(m_skin);

    // 1 % of the container is only a dot on most screens; the spinner's box is the least the
    // overlay takes, so it reads as the small white box it is meant to be.
    const auto& stage = platform::rt().stage();
    const int shorter = std::min(stage.widthPx(), stage.heightPx());
    const int side = std::clamp(shorter / 11, 40, 120);
    const int margin = side / 4;
    m_spinner = new BusySpinner(this);
    m_spinner->setFixedSize(side, side);
    m_skin->contentLayout()->setContentsMargins(margin, margin, margin, margin);
    m_skin->contentLayout()->addWidget(m_spinner, 0, Qt::AlignCenter);

    setPercentWidth(1);
    setPercentHeight(1);
}

void BusyPopup::creationComplete()
{
    QPointer<BusyPopup> self(this);
    platform::rt().scheduler().onNextFrame([self] {
        if (self)
            self->place();
    });
}

void BusyPopup::place()
{
    if (!isOnStage()) {
        // Not on the stage yet: try again at each frame until it is.
        QPointer<BusyPopup> self(this);
        platform::rt().scheduler().onNextFrame([self] {
            if (self && self->isOpen())
                self->place();
        });
        return;
    }
    const QSize container = containerSize();
    placeAt((container.width() - width()) / 2, (container.height() - height()) / 2);
}

void BusyPopup::popUpOpened()
{
    m_skin->setSkinState(QStringLiteral("normal"));
    // The chrome was hidden while closed, so the size taken at opening left the content out;
    // measure again now that it shows, so that the box holds the spinner whole and is centred
    // by its real size, without waiting for Qt's posted layout requests.
    updateSize();
}

void BusyPopup::popUpClosing(std::function<void()> remove)
{
    m_skin->setSkinState(QStringLiteral("closed"), std::move(remove));
}

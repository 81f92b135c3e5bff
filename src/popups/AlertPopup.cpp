#include "AlertPopup.h"
#include "AlertSkinNew.h"
#include "TapRow.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A word longer than this may be broken anywhere, so that an address or a code in a message
// wraps inside the pop-up instead of widening it past the screen.
constexpr int kLongestUnbrokenWord = 24;

QString wrappable(const QString& text)
{
    static const QChar breakHere(0x200B); // zero-width space: a line may end there
    QString result;
    result.reserve(text.size());
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kLongestUnbrokenWord) {
            result += breakHere;
            run = 1;
        }
        result += c;
    }
    return result;
}

} // namespace

AlertPopup::AlertPopup(QWidget* parent)
    : AlertBase([](ui::PopUp* host) { return new AlertSkinNew(host); }, Widths{20, 0.7, 0.5, 0.4},
                parent)
{
    m_ttle = new QLabel(this);
    m_ttle->setObjectName(QStringLiteral("ttle"));
    ui::setStyleClass(m_ttle, QStringLiteral("msg3"));
    m_msg = new QLabel(this);
    m_msg->setObjectName(QStringLiteral("msg"));
    ui::setStyleClass(m_msg, QStringLiteral("msg"));
    for (QLabel* label : {m_ttle, m_msg}) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
    }
    m_ok = new QLabel(this);
    m_ok->setObjectName(QStringLiteral("okPicture"));
    m_ok->setAlignment(Qt::AlignCenter);
    // The tap also reaches the pop-up's own handler, whose close is then ignored.
    TapRow::make(m_ok, [this] { okTapped(); }, TapRow::Release::GoesOn);

    QVBoxLayout* content = contentLayout();
    content->setContentsMargins(24, 22, 24, 20);
    content->setSpacing(12);
    content->addWidget(m_ttle);
    content->addWidget(m_msg);
    content->addSpacing(4);
    content->addWidget(m_ok, 0, Qt::AlignHCenter);
    sizeOkPicture();
}

void AlertPopup::commitFields()
{
    m_ttle->setText(wrappable(ttle_text));
    m_msg->setText(wrappable(msg_text));
    // An empty label takes no room.
    m_ttle->setVisible(!ttle_text.isEmpty());
    m_msg->setVisible(!msg_text.isEmpty());
}

void AlertPopup::creationComplete()
{
    AlertBase::creationComplete();
    sizeOkPicture();
    // Spacing follows the width, so a dense screen's larger fonts keep their room.
    const int margin = std::max(16, width() / 18);
    contentLayout()->setContentsMargins(margin, margin, margin, margin * 4 / 5);
    contentLayout()->setSpacing(std::max(10, margin / 2));
    updateSize();
}

void AlertPopup::sizeOkPicture()
{
    const int side = std::clamp(width() / 7, 40, 120);
    const QPixmap picture = ui::Assets::picture(QStringLiteral("button_ok.png"));
    if (!picture.isNull())
        m_ok->setPixmap(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_ok->setFixedSize(side, side);
}

void AlertPopup::okTapped()
{
    closePopUp();
}

void AlertPopup::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void AlertPopup::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (rect().contains(event->position().toPoint()))
        closePopUp();
}

#include "AlertFotoPopup.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"
#include "popups/AlertSkinNew.h"
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

AlertFotoPopup::AlertFotoPopup(QWidget* parent)
    : AlertBase([](ui::PopUp* host) { return new AlertSkinNew(host); }, Widths{10, 0.7, 0.5, 0.3},
                parent)
{
    auto& strings = platform::rt().strings();
    m_ttle = new QLabel(strings.get(QStringLiteral("foto_popup_title")), this);
    m_ttle->setObjectName(QStringLiteral("ttle"));
    ui::setStyleClass(m_ttle, QStringLiteral("msg3"));
    m_ttle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_ttle->setWordWrap(true);
    m_ttle->setTextFormat(Qt::PlainText);

    m_fotoDisplay = new QLabel(this);
    m_fotoDisplay->setObjectName(QStringLiteral("fotoDisplay"));
    m_fotoDisplay->setAlignment(Qt::AlignCenter);
    m_fotoDisplay->setMinimumHeight(60);

    m_line = new QLabel(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setAlignment(Qt::AlignCenter);
    const QPixmap line = ui::Assets::picture(QStringLiteral("line_setup_main01.png"));
    if (!line.isNull())
        m_line->setPixmap(line);

    m_activitiesRow = new QPushButton(strings.get(QStringLiteral("foto_popup_activities")), this);
    m_activitiesRow->setObjectName(QStringLiteral("activitiesRow"));
    m_closeRow = new QPushButton(strings.get(QStringLiteral("foto_popup_close")), this);
    m_closeRow->setObjectName(QStringLiteral("closeRow"));
    for (QPushButton* row : {m_activitiesRow, m_closeRow}) {
        ui::setStyleClass(row, QStringLiteral("fotoPopupRow"));
        // As large as the pop-up's other texts at the screen's density (the sheet's size below
        // 200 dpi); on the row itself, so that it outranks the sheet's rules.
        if (const int px = ui::Style::fontSize(QStringLiteral("msg3")); px > 0)
            row->setStyleSheet(QStringLiteral("font-size: %1px;").arg(px));
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
    }
    connect(m_activitiesRow, &QPushButton::clicked, this, [this] { activitiesRow_clickHandler(); });
    connect(m_closeRow, &QPushButton::clicked, this, [this] { closeRow_clickHandler(); });

    QVBoxLayout* content = contentLayout();
    content->setContentsMargins(20, 18, 20, 14);
    content->setSpacing(10);
    content->addWidget(m_ttle);
    content->addWidget(m_fotoDisplay);
    content->addWidget(m_line);
    content->addWidget(m_activitiesRow);
    content->addWidget(m_closeRow);
}

AlertFotoPopup::~AlertFotoPopup()
{
    if (m_load && platform::installed())
        platform::rt().pictures().cancel(m_load);
}

QString AlertFotoPopup::pictureAddress(const QString& source)
{
    const QString trimmed = source.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    // The peer writes this address: it may not send us to a device on the home network.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return AppSettings::isAcceptablePeerLink(trimmed) ? trimmed : QString();
    // A path without scheme or host is a picture the web service stores; "//host/..." would
    // leave the service, so it does not count as a path.
    if (scheme.isEmpty() && url.host().isEmpty() && !trimmed.startsWith(QLatin1String("//")))
        return QUEMBOService::GLOBAL_PATH + QStringLiteral("/storage") + trimmed;
    return {};
}

void AlertFotoPopup::commitFields()
{
    const QString address = pictureAddress(fotoSource);
    if (address.isEmpty())
        return;
    m_loadedAddress = address;
    QPointer<AlertFotoPopup> self(this);
    m_load = platform::rt().pictures().load(
        address,
        [self](const QImage& picture) {
            if (self)
                self->pictureLoaded(picture);
        },
        [self](const QString&) {
            // The pop-up keeps its rows; there is just no picture to show.
            if (self)
                self->m_load = 0;
        });
}

void AlertFotoPopup::creationComplete()
{
    AlertBase::creationComplete();
    showPicture();
    updateSize();
}

void AlertFotoPopup::pictureLoaded(const QImage& picture)
{
    m_load = 0;
    m_picture = picture;
    showPicture();
    updateSize();
}

void AlertFotoPopup::showPicture()
{
    if (m_picture.isNull())
        return;
    const int side = std::max(60, width() - 40);
    // The pop-up is centred once, often before the picture arrives, and grows downwards with it.
    // Its rows must stay on screen, since nothing else closes it: the picture may take at most
    // half of what the rest leaves free, plus the room it had while empty, which keeps the
    // bottom inside the container wherever the centring happened.
    int tallest = side;
    if (parentWidget()) {
        const int rest = std::max(0, height() - m_fotoDisplay->height());
        const int room = (containerSize().height() - rest + m_fotoDisplay->minimumHeight()) / 2;
        tallest = std::clamp(room, m_fotoDisplay->minimumHeight(), side);
    }
    const QImage scaled = m_picture.scaled(side, tallest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_fotoDisplay->setPixmap(QPixmap::fromImage(scaled));
}

void AlertFotoPopup::activitiesRow_clickHandler()
{
    GLOB::goToActivities = true;
    closePopUp();
}

void AlertFotoPopup::closeRow_clickHandler()
{
    closePopUp();
}

// Taps on the title, the picture or free space are taken here and do nothing.
void AlertFotoPopup::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void AlertFotoPopup::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

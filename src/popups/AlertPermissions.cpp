/*
 * Builds the title, three picture rows, a separator and the close row in the constructor, at sizes
 * that serve until the width is known. When creation completes, the base class picks the width for
 * the device and this class scales pictures, margins and spacing from it. A tap on the close row
 * clears the first-install flag, schedules the permission request and closes the pop-up through
 * the base class.
 */
#include "AlertPermissions.h"
#include "AlertSkinPermissions.h"
#include "TapRow.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

using platform::text;

namespace {

// The label gets its fixed square even when the picture is missing, so the row's text keeps its
// place. The picture is fitted inside with its proportions kept: 200 by 100 at side 40 becomes 40
// by 20.
void showPicture(QLabel* label, const QString& name, int side)
{
    const QPixmap picture = ui::Assets::picture(name);
    if (!picture.isNull())
        label->setPixmap(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setFixedSize(side, side);
}

} // namespace

AlertPermissions::AlertPermissions(QWidget* parent)
    : AlertBase([](ui::PopUp* host) { return new AlertSkinPermissions(host); }, Widths{10, 0.8, 0.5, 0.3},
                parent)
{
    setObjectName(QStringLiteral("AlertPermissions"));
    m_ttle = new QLabel(text("permission_title"), this);
    m_ttle->setObjectName(QStringLiteral("ttle"));
    ui::setStyleClass(m_ttle, QStringLiteral("msg3"));
    m_ttle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_ttle->setWordWrap(true);

    m_cam = makeRow(QStringLiteral("cam"), QStringLiteral("icon_permission_camera01.png"), text("permission_camera"));
    m_mic = makeRow(QStringLiteral("mic"), QStringLiteral("icon_permission_microphone01.png"),
                    text("permission_microphone"));
    m_img = makeRow(QStringLiteral("img"), QStringLiteral("icon_permission_gallery01.png"), text("permission_gallery"));

    auto* separator = new QLabel(this);
    separator->setObjectName(QStringLiteral("separator"));
    const QPixmap line = ui::Assets::picture(QStringLiteral("line_setup_main01.png"));
    if (!line.isNull())
        separator->setPixmap(line);
    separator->setScaledContents(true);
    separator->setFixedHeight(2);

    m_close = new QLabel(text("permission_close"), this);
    m_close->setObjectName(QStringLiteral("closeRow"));
    ui::setStyleClass(m_close, QStringLiteral("msg3"));
    m_close->setAlignment(Qt::AlignCenter);
    m_close->setMinimumHeight(44);
    TapRow::make(m_close, [this] { closeRow_clickHandler(); }, TapRow::Release::StopsHere);

    QVBoxLayout* content = contentLayout();
    content->setContentsMargins(20, 20, 20, 12);
    content->setSpacing(12);
    content->addWidget(m_ttle);
    content->addWidget(m_cam);
    content->addWidget(m_mic);
    content->addWidget(m_img);
    content->addWidget(separator);
    content->addWidget(m_close);
}

QWidget* AlertPermissions::makeRow(const QString& name, const QString& picture, const QString& rowText)
{
    auto* row = new QWidget(this);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* icon = new QLabel(row);
    showPicture(icon, picture, 40);
    // Label and file name are kept together so that sizeRowPictures can scale from the original
    // picture again; enlarging this 40-pixel copy would blur it.
    m_rowPictures.append({icon, picture});
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new QLabel(rowText, row);
    ui::setStyleClass(label, QStringLiteral("msg"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label, 1);
    return row;
}

void AlertPermissions::sizeRowPictures(int side)
{
    for (const auto& [label, name] : m_rowPictures)
        showPicture(label, name, side);
}

void AlertPermissions::creationComplete()
{
    // Must run first, since it chooses the width that the sizes below derive from. A width of 864
    // gives pictures of 72, a margin of 48 (28 at the bottom), spacing 24 and a close row of at
    // least 72; at 400 the lower limits hold pictures at 40, spacing at 12 and the row at 44.
    AlertBase::creationComplete();
    // Pictures and spacing follow the width that the device class gave, as the fonts follow
    // the screen's density.
    sizeRowPictures(std::clamp(width() / 12, 40, 120));
    const int margin = std::max(16, width() / 18);
    contentLayout()->setContentsMargins(margin, margin, margin, margin * 3 / 5);
    contentLayout()->setSpacing(std::max(12, margin / 2));
    m_close->setMinimumHeight(std::max(44, margin * 3 / 2));
    // Measures the pop-up with its new contents before the next frame, when the base class centres
    // it by its size.
    updateSize();
}

void AlertPermissions::closeRow_clickHandler()
{
    // A second tap while the pop-up is still closing would otherwise schedule a second permission
    // request.
    if (m_closing)
        return;
    m_closing = true;
    GLOB::setAskPermissionsFirstInstall(false);
    // The callback captures nothing of the pop-up, so the request still runs if the pop-up is
    // deleted before the delay ends.
    platform::rt().scheduler().singleShot(permissionDelayMs, [] { PermissionAndroid::camPermission(); });
    closePopUp();
}

// Taps on the title, the rows or the free areas are taken here and do nothing, so that they
// reach neither the close row nor the block below.
void AlertPermissions::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void AlertPermissions::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

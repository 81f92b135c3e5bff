#include "ActivitiesItemRenderer.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <cmath>

ActivitiesItemRenderer::ActivitiesItemRenderer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ActivitiesItemRenderer"));
    ui::setStyleClass(this, QStringLiteral("activityRow"));
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("icon"));
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    // The list rows' class: its size follows the screen's density.
    ui::setStyleClass(m_label, QStringLiteral("IconItemRenderer"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_decorator = new QLabel(this);
    m_decorator->setObjectName(QStringLiteral("decorator"));
    m_decorator->setVisible(false);
    // The rows never take the mouse: the list beneath selects and opens them.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_iconLabel),
                       static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_decorator)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(12);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_decorator);
}

ActivitiesItemRenderer::~ActivitiesItemRenderer()
{
    if (m_load && platform::installed())
        platform::rt().pictures().cancel(m_load);
}

QSize ActivitiesItemRenderer::iconSize()
{
    const double factor = (GLOB::getIstablet() || GLOB::getIsLandscape()) ? 1.2 : 1.0;
    return QSize(int(std::lround(100 * factor)), int(std::lround(75 * factor)));
}

void ActivitiesItemRenderer::setData(const ActivityRecord& record)
{
    m_record = record;
    m_label->setText(record.name + QLatin1Char('\n') + record.time);

    auto& pictures = platform::rt().pictures();
    if (m_load) {
        pictures.cancel(m_load);
        m_load = 0;
    }
    const unsigned generation = ++m_generation;
    m_iconSource.clear();
    const QSize size = iconSize();
    m_iconLabel->setFixedSize(size);

    if (record.hasItem() && !record.beginsWithVideo()) {
        m_icon = Icon::Stored;
        m_iconSource = QUEMBOService::GLOBAL_PATH + QStringLiteral("/storage") + record.path;
        m_iconLabel->clear();
        QPointer<ActivitiesItemRenderer> self(this);
        m_load = pictures.load(
            m_iconSource,
            [self, generation](const QImage& picture) {
                if (!self || self->m_generation != generation)
                    return;
                self->m_load = 0;
                self->setIconPicture(QPixmap::fromImage(picture));
            },
            [self, generation](const QString&) {
                if (self && self->m_generation == generation)
                    self->m_load = 0;
            });
    } else if (record.hasItem()) {
        m_icon = Icon::Video;
        setIconPicture(ui::Assets::picture(videoIconName));
    } else {
        m_icon = Icon::Default;
        setIconPicture(ui::Assets::picture(defaultIconName));
    }

    QPointer<ActivitiesItemRenderer> self(this);
    const bool withDecorator = record.hasItem();
    platform::rt().scheduler().callLater([self, generation, withDecorator] {
        if (!self || self->m_generation != generation)
            return;
        self->m_decoratorShown = withDecorator;
        if (withDecorator) {
            const QPixmap picture = ui::Assets::picture(decoratorName);
            self->m_decorator->setPixmap(picture);
        } else {
            self->m_decorator->clear();
        }
        self->m_decorator->setVisible(withDecorator);
    });
}

void ActivitiesItemRenderer::setIconPicture(const QPixmap& picture)
{
    const QSize size = iconSize();
    if (picture.isNull()) {
        m_iconLabel->clear();
        return;
    }
    m_iconLabel->setPixmap(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ActivitiesItemRenderer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Transparent whether pressed, selected or idle: the row has no highlight of its own.
    painter.fillRect(rect(), QColor(255, 255, 255, 0));
    painter.setPen(QPen(QColor(0xB0, 0xAF, 0xAF), 2));
    const int y = height() - 2;
    painter.drawLine(0, y, width(), y);
}

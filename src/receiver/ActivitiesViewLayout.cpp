// The activities screen's controls, one panel a state, and their sizes for the stage.
#include "ActivitiesView.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"
#include "platform/ui/VideoDisplay.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QPushButton* pictureButton(const QString& objectName, const QString& picture, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    const QPixmap pixmap = ui::Assets::picture(picture);
    if (!pixmap.isNull()) {
        button->setIcon(QIcon(pixmap));
        button->setIconSize(pixmap.size());
    } else {
        button->setText(objectName);
    }
    return button;
}

// The rows draw their own background and rule; the list paints nothing under them, so a
// pressed, selected, focused or hovered row looks like any other.
class PlainRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

} // namespace

void ActivitiesView::buildControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_topBar = new QWidget(this);
    m_topBar->setObjectName(QStringLiteral("topBar"));
    auto* top = new QHBoxLayout(m_topBar);
    top->setContentsMargins(8, 0, 8, 0);
    leaveButton = pictureButton(QStringLiteral("leaveButton"), QStringLiteral("button_back_topframe01.png"), m_topBar);
    backButton = pictureButton(QStringLiteral("backButton"), QStringLiteral("button_back_topframe01.png"), m_topBar);
    titleLabel = new QLabel(m_title, m_topBar);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignCenter);
    ui::setStyleClass(titleLabel, QStringLiteral("header"));
    top->addWidget(leaveButton);
    top->addWidget(backButton);
    top->addWidget(titleLabel, 1);
    includeIn(leaveButton, {kList});
    includeIn(backButton, {kImage, kVideo});

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("body"));
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);

    m_listPanel = new QWidget(m_body);
    auto* listLayout = new QVBoxLayout(m_listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    list = new QListWidget(m_listPanel);
    list->setObjectName(QStringLiteral("list"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setItemDelegate(new PlainRowDelegate(list));
    listLayout->addWidget(list);
    body->addWidget(m_listPanel, 0, Qt::AlignHCenter);
    includeIn(m_listPanel, {kList});

    m_imagePanel = new QWidget(m_body);
    auto* imageLayout = new QVBoxLayout(m_imagePanel);
    imageDisplay = new QLabel(m_imagePanel);
    imageDisplay->setObjectName(QStringLiteral("imageDisplay"));
    imageDisplay->setAlignment(Qt::AlignCenter);
    // The area decides the picture's size, never the picture the area's.
    imageDisplay->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imageDisplay->installEventFilter(this);
    // Around the picture, over its edges: placed with the picture, outside the layout.
    imageFrame = new QLabel(m_imagePanel);
    imageFrame->setObjectName(QStringLiteral("imageFrame"));
    imageFrame->setScaledContents(true);
    imageFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    saveButton = pictureButton(QStringLiteral("saveButton"), QStringLiteral("button_download_pic.png"), m_imagePanel);
    imageLayout->addWidget(imageDisplay, 1);
    imageLayout->addWidget(saveButton, 0, Qt::AlignHCenter);
    body->addWidget(m_imagePanel, 0, Qt::AlignHCenter);
    includeIn(m_imagePanel, {kImage});

    m_videoPanel = new QWidget(m_body);
    auto* videoLayout = new QVBoxLayout(m_videoPanel);
    m_videoContainer = new QWidget(m_videoPanel);
    auto* containerLayout = new QVBoxLayout(m_videoContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    videoDisplay = new ui::VideoDisplay(m_videoContainer);
    videoDisplay->setObjectName(QStringLiteral("videoDisplay"));
    videoDisplay->setFramePicture(ui::Assets::picture(QStringLiteral("videoframe_landscape_activity.png")));
    videoDisplay->installEventFilter(this);
    containerLayout->addWidget(videoDisplay);
    auto* buttons = new QHBoxLayout();
    playButton = pictureButton(QStringLiteral("playButton"), QStringLiteral("button_activityvideo_play01.png"), m_videoPanel);
    pauseButton = pictureButton(QStringLiteral("pauseButton"), QStringLiteral("button_activityvideo_pause01.png"), m_videoPanel);
    stopButton = pictureButton(QStringLiteral("stopButton"), QStringLiteral("button_activityvideo_stop01.png"), m_videoPanel);
    rotationButton = pictureButton(QStringLiteral("rotationButton"), QStringLiteral("button_videorotation01.png"), m_videoPanel);
    buttons->addStretch(1);
    for (QPushButton* b : {playButton, pauseButton, stopButton, rotationButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    videoLayout->addWidget(m_videoContainer, 1, Qt::AlignHCenter);
    videoLayout->addLayout(buttons);
    body->addWidget(m_videoPanel, 0, Qt::AlignHCenter);
    includeIn(m_videoPanel, {kVideo});
    showPlaybackButtons(true, false, false);

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("bottomBar"));

    column->addWidget(m_topBar);
    column->addWidget(m_body, 1);
    column->addWidget(m_bottomBar);
    // Nothing shows before it has its size.
    for (QWidget* part : {m_topBar, m_body, m_bottomBar})
        part->setVisible(false);

    connect(list, &QListWidget::itemClicked, this, [this] { list_clickHandler(); });
    connect(leaveButton, &QPushButton::clicked, this, [this] { leaveButton_clickHandler(); });
    connect(backButton, &QPushButton::clicked, this, [this] { backButton_clickHandler(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveButton_clickHandler(); });
    connect(playButton, &QPushButton::clicked, this, [this] { playButton_clickHandler(); });
    connect(pauseButton, &QPushButton::clicked, this, [this] { pauseButton_clickHandler(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { stopButton_clickHandler(); });
    connect(rotationButton, &QPushButton::clicked, this, [this] { rotationButton_clickHandler(); });
}

bool ActivitiesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == videoDisplay && event->type() == QEvent::Resize)
        placeVideo();
    if (watched == imageDisplay && event->type() == QEvent::Resize)
        showPictureInRoom();
    return ui::View::eventFilter(watched, event);
}

void ActivitiesView::addedToStage()
{
    sizeParts();
}

void ActivitiesView::stageResized()
{
    sizeParts();
}

void ActivitiesView::sizeParts()
{
    if (!isOnStage() || width() <= 0 || height() <= 0) {
        // Not on the stage yet: again at the next layout pass.
        if (m_sizingQueued)
            return;
        m_sizingQueued = true;
        QPointer<ActivitiesView> self(this);
        platform::rt().scheduler().callLater([self] {
            if (!self)
                return;
            self->m_sizingQueued = false;
            self->sizeParts();
        });
        return;
    }
    const bool tablet = GLOB::getIstablet();
    // The bars as the skin draws its own, by the orientation on a phone too, so that the content
    // never runs into them; the content takes what they leave.
    const bool tabletLandscape = GLOB::getIsLandscape();
    const int w = width();
    const int h = height();
    auto px = [](int whole, double percent) { return int(std::lround(whole * percent / 100.0)); };

    const int bar = px(h, tabletLandscape ? 11.2 : 8);
    m_topBar->setFixedHeight(bar);
    m_bottomBar->setFixedHeight(bar);
    m_listPanel->setFixedWidth(px(w, tablet ? 60 : 90));
    // Never more than the bars leave: rounding must not push the content into a bar.
    const int contentHeight = std::min(px(h, tabletLandscape ? 77.6 : 84), h - 2 * bar);
    const int contentWidth = px(w, tablet && tabletLandscape ? 100 : 95);
    m_listPanel->setFixedHeight(contentHeight);
    for (QWidget* panel : {m_imagePanel, m_videoPanel})
        panel->setFixedSize(contentWidth, contentHeight);
    // Centred in its panel, the container would otherwise shrink to the display's own small
    // preferred width; it takes its share, as far as the panel's margins leave room.
    const QMargins margins = m_videoPanel->layout()->contentsMargins();
    const int videoWidth = std::min(px(w, tablet && tabletLandscape ? 100 : 94), contentWidth - margins.left() - margins.right());
    m_videoContainer->setFixedWidth(std::max(videoWidth, 0));
    m_videoContainer->setMaximumHeight(px(h, tabletLandscape ? 76.9 : 83.5));

    if (!m_sized) {
        m_sized = true;
        for (QWidget* part : {m_topBar, m_body, m_bottomBar})
            part->setVisible(true);
    }
}

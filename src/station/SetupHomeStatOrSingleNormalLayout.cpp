// The setup view's controls, their texts and their sizes by device class.
#include "SetupHomeStatOrSingleNormal.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"
#include "skins/HSlide.h"
#include "skins/SkinPicture.h"
#include "skins/ViewSkinSetup.h"
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using platform::text;

namespace {
QPushButton* button(const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    return b;
}

// Word wrap lets a long translation break onto further lines rather than widen its panel.
QLabel* label(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// A row whose bar is placed by hand, as a share of the row's width.
QWidget* barRow(const QString& rowName, const QString& barName, QWidget* parent, QWidget** bar)
{
    // The bar is in no layout, so only setGeometry() places it. It starts with no width, and
    // setBarPercent() later gives it its share: 25 percent of a row 200 wide makes it 50. Auto
    // fill paints it in its palette's Window colour, so recolouring the bar means changing that
    // palette entry.
    auto* row = new QWidget(parent);
    row->setObjectName(rowName);
    row->setFixedHeight(36);
    *bar = new QWidget(row);
    (*bar)->setObjectName(barName);
    (*bar)->setAutoFillBackground(true);
    (*bar)->setGeometry(0, 0, 0, 36);
    return row;
}
} // namespace

// Builds one column of top bar, content and tab bar. The four panels share the content area, and
// the state rules at the end decide which of them is visible. It must run before applyTexts(),
// which uses the controls without testing them for null.
void SetupHomeStatOrSingleNormal::buildControls()
{
    skin = ViewSkinSetup::apply(this);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // No margins or gaps, because layoutPanels() reckons the content's height as the view's height
    // less two bars.
    m_column->setSpacing(0);
    topBar = buildTopBar();
    m_column->addWidget(topBar);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    auto* contentColumn = new QVBoxLayout(content);
    menuPanel = buildMenuPanel();
    soundPanel = buildSoundPanel();
    micPanel = buildMicPanel();
    recordPanel = buildRecordPanel();
    // Hidden widgets take no room in a Qt layout, so the stretch of 1 gives the visible panel the
    // whole height.
    for (QWidget* panel : {menuPanel, soundPanel, micPanel, recordPanel})
        contentColumn->addWidget(panel, 1, Qt::AlignHCenter);
    // Only the content stretches; the bars get fixed heights in layoutPanels().
    m_column->addWidget(content, 1);

    bottomBar = buildTabBar();
    m_column->addWidget(bottomBar);

    // One panel for each state. The tab bar is left out of the menu, which leads to the same three
    // pages with its own buttons.
    includeIn(menuPanel, {kMenu});
    includeIn(soundPanel, {kSound});
    includeIn(micPanel, {kMic});
    includeIn(recordPanel, {kRecording});
    excludeFrom(bottomBar, {kMenu});
    // Panels show once they have their sizes.
    content->hide();
}

QWidget* SetupHomeStatOrSingleNormal::buildTopBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("topBar"));
    auto* row = new QHBoxLayout(bar);
    backBtn = button(QStringLiteral("backBtn"), bar);
    backBtn->setIcon(QIcon(ui::Assets::picture(QStringLiteral("setup_back.png"))));
    backBtn->setFlat(true);
    titleLabel = label(QStringLiteral("titleLabel"), bar);
    titleLabel->setAlignment(Qt::AlignCenter);
    ui::setStyleClass(titleLabel, QStringLiteral("header"));
    row->addWidget(backBtn);
    row->addWidget(titleLabel, 1);
    // A gap as wide as the back button balances it, so the title is centred on the bar and not on
    // the space beside the button.
    row->addSpacing(backBtn->sizeHint().width());
    connect(backBtn, &QPushButton::clicked, this, [this] { backToVerUzorion_clickHandler(); });
    return bar;
}

QWidget* SetupHomeStatOrSingleNormal::buildMenuPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("menuPanel"));
    auto* column = new QVBoxLayout(panel);
    chooseSoundButton = button(QStringLiteral("chooseSoundButton"), panel);
    micSetupButton = button(QStringLiteral("micSetupButton"), panel);
    recordsoundbtn = button(QStringLiteral("recordsoundbtn"), panel);
    // Equal stretches above and below keep the three buttons in the middle of the panel.
    column->addStretch(1);
    for (QPushButton* b : {chooseSoundButton, micSetupButton, recordsoundbtn})
        column->addWidget(b);
    column->addStretch(1);
    connect(chooseSoundButton, &QPushButton::clicked, this, [this] { chooseSound_clickHandler(); });
    connect(micSetupButton, &QPushButton::clicked, this, [this] { micSetupButton_clickHandler(); });
    connect(recordsoundbtn, &QPushButton::clicked, this, [this] { recordsoundbtn_clickHandler(); });
    return panel;
}

// Makes seven rows, each a button with a mark inside it. The click handler captures n by value, so
// each row hands its own number to selCB(), which stores the choice, moves the mark and plays the
// sound.
QWidget* SetupHomeStatOrSingleNormal::buildSoundPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("soundPanel"));
    auto* outer = new QVBoxLayout(panel);
    soundRowsPanel = new QWidget(panel);
    soundRowsPanel->setObjectName(QStringLiteral("soundRowsPanel"));
    auto* rows = new QVBoxLayout(soundRowsPanel);
    for (int n = 1; n <= 7; ++n) {
        // Rows 1 to 6 are named sound1 to sound6; row 7 is the owner's own sound.
        auto* row = button(n == 7 ? QStringLiteral("customnoise") : QStringLiteral("sound%1").arg(n), soundRowsPanel);
        row->setMinimumHeight(44);
        auto* inside = new QHBoxLayout(row);
        auto* marker = label(QStringLiteral("cb%1").arg(n), row);
        marker->setFixedSize(28, 28);
        marker->setScaledContents(true);
        // The mark lies over the button, so mouse events pass through it and the row acts as one
        // target.
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
        setPicture(marker, QStringLiteral("setup_cb_off.png"));
        inside->addWidget(marker);
        inside->addStretch(1);
        // Both lists are filled in row order, so row n is at index n - 1. selCB() and applyTexts()
        // count on that.
        soundRows << row;
        cb << marker;
        rows->addWidget(row);
        connect(row, &QPushButton::clicked, this, [this, n] { selCB(n, true); });
    }
    customnoise = soundRows.last();
    outer->addWidget(soundRowsPanel, 0, Qt::AlignCenter);
    return panel;
}

QWidget* SetupHomeStatOrSingleNormal::buildMicPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("micPanel"));
    auto* column = new QVBoxLayout(panel);
    auto* gainLabel = label(QStringLiteral("gainLabel"), panel);
    hs = new HSlide(panel);
    hs->setObjectName(QStringLiteral("hs"));
    // The range comes before the value because a slider clamps its value to the current range,
    // which is 0 to 99 by default: a stored gain of 100 set too early would end up as 99.
    hs->setRange(kGainMin, kGainMax);
    hs->setSingleStep(1);
    // The slider holds whole numbers, so a stored 49.6 shows as 50.
    hs->setValue(int(std::lround(GLOB::micGain())));
    gainValue = label(QStringLiteral("gainValue"), panel);
    auto* detectionLabel = label(QStringLiteral("detectionLabel"), panel);
    detectionTimeSlider = new HSlide(panel);
    detectionTimeSlider->setObjectName(QStringLiteral("detectionTimeSlider"));
    detectionTimeSlider->setRange(kDetectionMin, kDetectionMax);
    detectionTimeSlider->setSingleStep(1);
    // A stored time outside 10 to 300 shows at the nearer end: 5 gives 10. The setting itself
    // keeps its value until the slider is moved.
    detectionTimeSlider->setValue(int(std::lround(GLOB::micDetectionTime())));
    detectionTimeValue = label(QStringLiteral("detectionTimeValue"), panel);
    micstat = label(QStringLiteral("micstat"), panel);
    micstatusrow = barRow(QStringLiteral("micstatusrow"), QStringLiteral("micstatuscont"), panel, &micstatuscont);
    column->addWidget(gainLabel);
    column->addWidget(hs);
    column->addWidget(gainValue);
    column->addWidget(detectionLabel);
    column->addWidget(detectionTimeSlider);
    column->addWidget(detectionTimeValue);
    column->addSpacing(12);
    column->addWidget(micstatusrow);
    column->addWidget(micstat);
    column->addStretch(1);
    // Filled by hand, since the change handlers that normally write these two labels are not
    // connected yet.
    gainValue->setText(QString::number(hs->value()));
    detectionTimeValue->setText(QString::number(detectionTimeSlider->value()));
    // Connected after the first values are set, so that merely building the page does not write
    // rounded or clamped values back to the settings.
    connect(hs, &QAbstractSlider::valueChanged, this, [this](int v) { hs_changeHandler(v); });
    connect(detectionTimeSlider, &QAbstractSlider::valueChanged, this,
            [this](int v) { detectionTimeSlider_changeHandler(v); });
    return panel;
}

QWidget* SetupHomeStatOrSingleNormal::buildRecordPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("recordPanel"));
    auto* column = new QVBoxLayout(panel);
    recordbtn = button(QStringLiteral("recordbtn"), panel);
    recordbtn->setFlat(true);
    recordbtn->setIconSize(QSize(96, 96));
    rectime = label(QStringLiteral("rectime"), panel);
    rectime->setAlignment(Qt::AlignCenter);
    micActivityRow = barRow(QStringLiteral("micActivityRow"), QStringLiteral("micActivity"), panel, &micActivity);
    // This bar keeps one colour, so it is set once here; the microphone page's bar is recoloured
    // by setMicstatus().
    QPalette palette = micActivity->palette();
    palette.setColor(QPalette::Window, QColor(0xFA, 0x6A, 0x6F));
    micActivity->setPalette(palette);
    // Created after the bar in the same row, so it is drawn above it. It stays hidden until the
    // first level reading of a recording.
    micActivityWave = new SkinPicture(QStringLiteral("setup_wave.png"), SkinPicture::Fill::Stretch, micActivityRow);
    micActivityWave->setObjectName(QStringLiteral("micActivityWave"));
    micActivityWave->hide();
    listenbtn = button(QStringLiteral("listenbtn"), panel);
    // setListenActive() dims the button through this effect and looks it up from the button, which
    // owns it.
    listenbtn->setGraphicsEffect(new QGraphicsOpacityEffect(listenbtn));
    savesoundbtn = button(QStringLiteral("savesoundbtn"), panel);
    // Takes the save button's place while there is nothing to save; the recording methods show one
    // and hide the other. Its minimum height follows the button's, so that swapping them does not
    // let the row collapse.
    savesoundbtnInactive = new SkinPicture(QStringLiteral("setup_cb_off.png"), SkinPicture::Fill::Fit, panel);
    savesoundbtnInactive->setObjectName(QStringLiteral("savesoundbtnInactive"));
    savesoundbtnInactive->setMinimumHeight(savesoundbtn->sizeHint().height());
    savesoundbtnInactive->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(recordbtn, 0, Qt::AlignHCenter);
    column->addWidget(rectime);
    column->addWidget(micActivityRow);
    column->addWidget(listenbtn);
    column->addWidget(savesoundbtn);
    column->addWidget(savesoundbtnInactive);
    column->addStretch(1);
    connect(recordbtn, &QPushButton::clicked, this, [this] { recordbtn_clickHandler(); });
    connect(listenbtn, &QPushButton::clicked, this, [this] { listenbtn_clickHandler(); });
    connect(savesoundbtn, &QPushButton::clicked, this, [this] { savesoundbtn_clickHandler(); });
    // Has to come last: it uses the record, listen and save controls and the time label created
    // above.
    resetRecordingControls();
    return panel;
}

QWidget* SetupHomeStatOrSingleNormal::buildTabBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("tabBar"));
    auto* row = new QHBoxLayout(bar);
    micTab = button(QStringLiteral("micTab"), bar);
    soundTab = button(QStringLiteral("soundTab"), bar);
    ownSoundTab = button(QStringLiteral("ownSoundTab"), bar);
    for (QPushButton* tab : {micTab, soundTab, ownSoundTab}) {
        tab->setFlat(true);
        // The same stretch for each tab spreads the spare width evenly.
        row->addWidget(tab, 1);
    }
    connect(micTab, &QPushButton::clicked, this, [this] { micTab_clickHandler(); });
    connect(soundTab, &QPushButton::clicked, this, [this] { soundTab_clickHandler(); });
    connect(ownSoundTab, &QPushButton::clicked, this, [this] { ownSoundTab_clickHandler(); });
    return bar;
}

// Sets the texts anew for the current state and language. It runs from the constructor, again once
// the device language is taken, and on each state change, so it must stay repeatable and must not
// add or create controls.
void SetupHomeStatOrSingleNormal::applyTexts()
{
    const QString state = currentState();
    // A state that is none of the three pages, an empty one included, gets the menu's title.
    const char* title = state == kSound ? "setup_title_sound"
        : state == kMic                 ? "setup_title_mic"
        : state == kRecording           ? "setup_title_record"
                                        : "setup_title_menu";
    titleLabel->setText(text(title));
    chooseSoundButton->setText(text("setup_menu_sound"));
    micSetupButton->setText(text("setup_menu_mic"));
    recordsoundbtn->setText(text("setup_menu_record"));
    micTab->setText(text("setup_tab_mic"));
    soundTab->setText(text("setup_tab_sound"));
    ownSoundTab->setText(text("setup_tab_record"));
    // The leading spaces keep the text clear of the mark at the button's left end. For n = 3 the
    // key is setup_sound_3; the temporary byte array behind the pointer lives until the statement
    // ends, so the pointer must not be kept beyond it.
    for (int n = 1; n <= 6; ++n)
        soundRows[n - 1]->setText(QStringLiteral("        ") + text(QStringLiteral("setup_sound_%1").arg(n).toLatin1().constData()));
    customnoise->setText(QStringLiteral("        ") + text("setup_sound_own"));
    // These two labels have no member and are found by object name. A name changed in
    // buildMicPanel() but not here would leave a null pointer to call through.
    micPanel->findChild<QLabel*>(QStringLiteral("gainLabel"))->setText(text("setup_gain"));
    micPanel->findChild<QLabel*>(QStringLiteral("detectionLabel"))->setText(text("setup_detection_time"));
    listenbtn->setText(text("setup_listen"));
    savesoundbtn->setText(text("setup_save"));
    // The current tab is marked and does nothing.
    const QList<std::pair<QPushButton*, QString>> tabs{{micTab, kMic}, {soundTab, kSound}, {ownSoundTab, kRecording}};
    // The marked tab is not disabled; it does nothing because its click handler returns when its
    // state is already current.
    for (const auto& [tab, tabState] : tabs) {
        tab->setProperty("marked", tabState == state);
        ui::setStyleClass(tab, tabState == state ? QStringLiteral("setupTabMarked") : QStringLiteral("setupTab"));
    }
}

// Picks the percentages by device class, lays the panels out and shows the content. Off the stage
// it queues itself again through the scheduler until the view is on it.
void SetupHomeStatOrSingleNormal::sizePanels()
{
    if (!isOnStage()) {
        // Not on the stage yet: try again at the next layout pass.
        if (m_sizingPending)
            return;
        // One queued attempt is enough, however often this is called in the meantime.
        m_sizingPending = true;
        QPointer<SetupHomeStatOrSingleNormal> self(this);
        platform::rt().scheduler().callLater([self] {
            if (!self)
                return;
            // Cleared before the new attempt, which could not queue another one otherwise.
            self->m_sizingPending = false;
            self->sizePanels();
        });
        return;
    }
    const bool phone = GLOB::getIsPhone();
    const bool tablet = GLOB::getIstablet();
    const bool landscape = GLOB::getIsLandscape();
    m_contentPercent = phone ? 90 : 60;
    // Landscape leaves less height, so the bars take a larger share: at a height of 600 they get
    // 67 pixels rather than 48.
    m_topBarPercent = landscape ? 11.2 : 8;
    const bool wideRows = tablet && landscape;
    m_rowsHeightPercent = wideRows ? 72 : 84;
    m_rowsWidthPercent = wideRows ? 50 : 80;
    // Must be set before layoutPanels(), which returns at once while it is false.
    m_sized = true;
    layoutPanels();
    // The content has been hidden since buildControls(), so no panel appears with an unset size.
    findChild<QWidget*>(QStringLiteral("content"))->show();
}

void SetupHomeStatOrSingleNormal::layoutPanels()
{
    if (!m_sized)
        return;
    // At 8 percent a view 800 high gets two bars of 64, a back icon of 32 and 672 for the content.
    const int bar = int(std::lround(height() * m_topBarPercent / 100.0));
    topBar->setFixedHeight(bar);
    bottomBar->setFixedHeight(bar);
    // The way back as large as the bar lets it be read and tapped.
    backBtn->setIconSize(QSize(bar / 2, bar / 2));
    const int panelWidth = int(std::lround(width() * m_contentPercent / 100.0));
    for (QWidget* panel : {menuPanel, soundPanel, micPanel, recordPanel})
        panel->setFixedWidth(panelWidth);
    const int contentHeight = std::max(0, height() - 2 * bar);
    // The width is a share of the panel, not of the view: on a landscape tablet 1000 wide, the
    // panel gets 600 and the rows get 300.
    soundRowsPanel->setFixedSize(int(std::lround(panelWidth * m_rowsWidthPercent / 100.0)),
                                 int(std::lround(contentHeight * m_rowsHeightPercent / 100.0)));
    // The bars are in no layout, so a resize has to place them again from the last known
    // percentages.
    setBarPercent(micstatuscont, micstatusrow, m_micstatusPercent);
    setBarPercent(micActivity, micActivityRow, m_micActivityPercent);
    // The rows' marks as high as their text, at every density.
    if (!soundRows.isEmpty()) {
        // Never below 28 pixels, the size the marks were built with; a font 40 high gives marks of
        // 40 by 40.
        const int side = std::max(28, soundRows.first()->fontMetrics().height());
        for (QLabel* mark : std::as_const(cb))
            mark->setFixedSize(side, side);
    }
}

#include "FirstInstallGuide.h"
#include "PictureLanguage.h"
#include "platform/ui/Assets.h"
#include "skins/firstUseVerUzorionBack.h"
#include <QRegularExpression>
#include <QLabel>
#include <algorithm>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kSpacing = 12;

QLabel* picture(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void setPicture(QLabel* label, const QString& file)
{
    const QPixmap pixmap = ui::Assets::picture(file);
    label->setPixmap(pixmap);
    label->setProperty("pictureName", file);
}

QPushButton* target(const QString& name, const QString& file, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    const QPixmap pixmap = ui::Assets::picture(file);
    if (!pixmap.isNull()) {
        button->setIcon(QIcon(pixmap));
        button->setIconSize(QSize(56, 56));
    }
    button->setMinimumSize(64, 64);
    return button;
}

} // namespace

FirstInstallGuide::FirstInstallGuide(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("firstInstallGuide"));
    // A veil over the main screen, which shows through faintly.
    QPalette veil = palette();
    veil.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF, 0xE6));
    setPalette(veil);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("guideScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    outer->addWidget(scroller);
    scroller->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(scroller);
    auto* pages = new QVBoxLayout(content);
    pages->setContentsMargins(0, 24, 0, 24);
    pages->addStretch(1);
    scroller->setWidget(content);

    firstViewHomestation = picture(QStringLiteral("firstViewHomestation"), content);
    firstViewReceiver = picture(QStringLiteral("firstViewReceiver"), content);
    firstViewHomestation01 = picture(QStringLiteral("firstViewHomestation01"), content);
    firstViewReceiver01 = picture(QStringLiteral("firstViewReceiver01"), content);
    next01 = target(QStringLiteral("next01"), QStringLiteral("button_next_firstview01.png"), content);
    next02 = target(QStringLiteral("next02"), QStringLiteral("button_next_firstview01.png"), content);
    exit03 = target(QStringLiteral("exit03"), QStringLiteral("button_exit_firstview01.png"), content);

    page01 = makePage(QStringLiteral("page01"), QStringLiteral("points_firstview01.png"), {firstViewHomestation}, next01);
    page02 = makePage(QStringLiteral("page02"), QStringLiteral("points_firstview02.png"), {firstViewReceiver}, next02);
    page03 = makePage(QStringLiteral("page03"), QStringLiteral("points_firstview03.png"),
                      {firstViewHomestation01, firstViewReceiver01}, exit03);
    for (QWidget* page : {page01, page02, page03})
        pages->addWidget(page, 0, Qt::AlignHCenter);
    pages->addStretch(1);
    page02->setVisible(false);
    page03->setVisible(false);

    setLanguage(QStringLiteral("en_US"));
    connect(next01, &QPushButton::clicked, this, [this] { page02_clickHandler(); });
    connect(next02, &QPushButton::clicked, this, [this] { page03_clickHandler(); });
    connect(exit03, &QPushButton::clicked, this, [this] { emit closeRequested(); });
}

QWidget* FirstInstallGuide::makePage(const QString& name, const QString& points, const QList<QLabel*>& pictures,
                                     QPushButton* tapTarget)
{
    auto* page = new QWidget(this);
    page->setObjectName(name);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(page);
    panel->setObjectName(name + QStringLiteral("Panel"));
    firstUseVerUzorionBack::apply(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(kSpacing);
    auto* logo = picture(QStringLiteral("logo"), panel);
    setPicture(logo, QStringLiteral("logo_firstview01.png"));
    column->addWidget(logo);
    for (QLabel* p : pictures) {
        p->setParent(panel);
        p->setScaledContents(false);
        column->addWidget(p, 1);
    }
    auto* dots = picture(QStringLiteral("points"), panel);
    setPicture(dots, points);
    column->addWidget(dots);
    tapTarget->setParent(panel);
    column->addWidget(tapTarget, 0, Qt::AlignHCenter);
    pageLayout->addWidget(panel);
    // Shown once it has the main panel's size.
    panel->setVisible(false);
    m_panels << panel;
    return page;
}

QString FirstInstallGuide::homestationPicture(const QString& language)
{
    return QStringLiteral("firstview_homestation_%1.png").arg(PictureLanguage::of(language));
}

QString FirstInstallGuide::receiverPicture(const QString& language)
{
    return QStringLiteral("firstview_receiver_%1.png").arg(PictureLanguage::of(language));
}

void FirstInstallGuide::setLanguage(const QString& language)
{
    setPicture(firstViewHomestation, homestationPicture(language));
    setPicture(firstViewHomestation01, homestationPicture(language));
    setPicture(firstViewReceiver, receiverPicture(language));
    setPicture(firstViewReceiver01, receiverPicture(language));
}

void FirstInstallGuide::sizePanels(QSize size)
{
    for (QWidget* panel : std::as_const(m_panels)) {
        panel->setFixedSize(size);
        panel->setVisible(true);
    }
    // The logo, the pictures and the tap target fit the panel whatever their drawn size; the
    // pictures share what the others leave.
    const int logoHeight = std::max(1, size.height() / 8);
    const int targetSide = std::max(48, size.height() / 9);
    for (QPushButton* t : {next01, next02, exit03}) {
        t->setIconSize(QSize(targetSide, targetSide));
        t->setFixedSize(targetSide + 8, targetSide + 8);
    }
    for (QLabel* logo : findChildren<QLabel*>(QStringLiteral("logo"))) {
        const QPixmap pixmap = ui::Assets::picture(QStringLiteral("logo_firstview01.png"));
        logo->setPixmap(pixmap.scaled(size.width() * 6 / 10, logoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    const int dots = 40;
    const int left = size.height() - 32 - logoHeight - dots - (targetSide + 8) - 5 * kSpacing;
    for (QWidget* panel : std::as_const(m_panels)) {
        const QList<QLabel*> pictures = panel->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^firstView")));
        const int side = std::max(1, left / std::max<int>(1, pictures.size()));
        for (QLabel* p : pictures) {
            const QPixmap pixmap = ui::Assets::picture(p->property("pictureName").toString());
            if (!pixmap.isNull())
                p->setPixmap(pixmap.scaled(size.width() * 9 / 10, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
}

void FirstInstallGuide::page02_clickHandler()
{
    page01->setVisible(false);
    page02->setVisible(true);
}

void FirstInstallGuide::page03_clickHandler()
{
    page01->setVisible(false);
    page02->setVisible(false);
    page03->setVisible(true);
}

#include "TermsOfUse.h"
#include "skins/ViewSkinActivity.h"
#include "core/QUEMBOService.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Style.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using platform::text;

namespace {

void openPage(const QString& path)
{
    platform::rt().opener().openUrl(AppSettings::webSite() + path);
}

} // namespace

TermsOfUse::TermsOfUse(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("TermsOfUse"));
    setWindowTitle(QStringLiteral("Terms of Use"));
    ViewSkinActivity::apply(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("topBar"));
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(12, 0, 12, 0);
    backButton = new QPushButton(topBar);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setFlat(true);
    const QPixmap back = ui::Assets::picture(QStringLiteral("button_back_topframe01.png"));
    if (!back.isNull()) {
        backButton->setIcon(QIcon(back));
        backButton->setIconSize(QSize(36, 36));
    }
    auto* heading = new QLabel(text("terms_heading"), topBar);
    heading->setObjectName(QStringLiteral("heading"));
    ui::setStyleClass(heading, QStringLiteral("header"));
    heading->setAlignment(Qt::AlignCenter);
    top->addWidget(backButton);
    top->addWidget(heading, 1);
    column->addWidget(topBar);

    column->addStretch(1);
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    auto* rows = new QVBoxLayout(panel);
    rows->setSpacing(6);
    privacyRow = makeRow(QStringLiteral("privacyRow"), text("terms_privacy"));
    rows->addWidget(privacyRow);
    auto* line = new QLabel(panel);
    line->setObjectName(QStringLiteral("line"));
    const QPixmap linePicture = ui::Assets::picture(QStringLiteral("line_setup_main01.png"));
    if (!linePicture.isNull())
        line->setPixmap(linePicture);
    line->setScaledContents(true);
    line->setFixedHeight(2);
    rows->addWidget(line);
    termsRow = makeRow(QStringLiteral("termsRow"), text("terms_service"));
    rows->addWidget(termsRow);
    column->addWidget(panel, 0, Qt::AlignHCenter);
    column->addStretch(2);

    bottomBar = new QWidget(this);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));
    column->addWidget(bottomBar);

    // Each part shows once it has its size.
    topBar->setVisible(false);
    bottomBar->setVisible(false);
    panel->setVisible(false);

    connect(backButton, &QPushButton::clicked, this, [this] { backButton_clickHandler(); });
    connect(privacyRow, &QPushButton::clicked, this, [this] { privacyRow_clickHandler(); });
    connect(termsRow, &QPushButton::clicked, this, [this] { termsRow_clickHandler(); });
}

QPushButton* TermsOfUse::makeRow(const QString& name, const QString& label)
{
    auto* row = new QPushButton(label, panel);
    row->setObjectName(name);
    row->setFlat(true);
    row->setLayoutDirection(Qt::LeftToRight);
    ui::setStyleClass(row, QStringLiteral("msg3"));
    const QPixmap icon = ui::Assets::picture(QStringLiteral("icon_terms.png"));
    if (!icon.isNull()) {
        row->setIcon(QIcon(icon));
        row->setIconSize(QSize(32, 32));
    }
    auto* arrowLayout = new QHBoxLayout(row);
    arrowLayout->setContentsMargins(0, 0, 8, 0);
    arrowLayout->addStretch(1);
    auto* arrow = new QLabel(row);
    const QPixmap arrowPicture = ui::Assets::picture(QStringLiteral("arrow_setup_detail.png"));
    if (!arrowPicture.isNull())
        arrow->setPixmap(arrowPicture.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrowLayout->addWidget(arrow);
    row->setMinimumHeight(48);
    return row;
}

QString TermsOfUse::privacyPath(const QString& language)
{
    if (language == QLatin1String("pt_BR"))
        return QStringLiteral("/pt-br/tavrixapp-politica-de-privacidade/");
    if (language == QLatin1String("de_DE"))
        return QStringLiteral("/de/datenschutz-bestimmungen-tavrixapp/");
    if (language == QLatin1String("es_ES"))
        return QStringLiteral("/es/privacy-policy-of-tavrixapp/");
    if (language == QLatin1String("fr_FR"))
        return QStringLiteral("/fr/privacy-policy-of-tavrixapp/");
    return QStringLiteral("/privacy-policy-of-tavrixapp/");
}

QString TermsOfUse::termsPath(const QString& language)
{
    // The site has its terms in Portuguese and otherwise in one version only.
    if (language == QLatin1String("pt_BR"))
        return QStringLiteral("/pt-br/tavrixapp-termos-de-uso/");
    return QStringLiteral("/tavrix-terms-of-service/");
}

void TermsOfUse::privacyRow_clickHandler()
{
    openPage(privacyPath(GLOB::getLanguage()));
}

void TermsOfUse::termsRow_clickHandler()
{
    openPage(termsPath(GLOB::getLanguage()));
}

void TermsOfUse::backButton_clickHandler()
{
    // Whatever opened this screen, the way back is a fresh login.
    QUEMBOService::pushNewLoginView();
}

void TermsOfUse::creationComplete()
{
    sizeParts();
}

void TermsOfUse::stageResized()
{
    sizeParts();
}

void TermsOfUse::sizeParts()
{
    if (!isOnStage()) {
        QPointer<TermsOfUse> self(this);
        platform::rt().scheduler().callLater([self] {
            if (self)
                self->sizeParts();
        });
        return;
    }
    const double bar = GLOB::getIsLandscape() ? 0.112 : 0.08;
    topBar->setFixedHeight(static_cast<int>(height() * bar));
    bottomBar->setFixedHeight(static_cast<int>(height() * bar));
    const double panelWidth = GLOB::getIstablet() ? 0.6 : 0.9;
    panel->setFixedWidth(static_cast<int>(width() * panelWidth));
    // The icons and the rows as large as the rows' text at this density.
    for (QPushButton* row : {privacyRow, termsRow}) {
        const int text = row->fontMetrics().height();
        row->setIconSize(QSize(text * 3 / 2, text * 3 / 2));
        row->setMinimumHeight(text * 5 / 2);
    }
    topBar->setVisible(true);
    bottomBar->setVisible(true);
    panel->setVisible(true);
}

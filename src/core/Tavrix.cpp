#include "Tavrix.h"
#include "GLOB.h"
#include "HasToUpdate.h"
#include "OneSignalConfig.h"
#include "QUEMBOService.h"
#include "Splash.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Style.h"
#include <array>
#include <cmath>

namespace {

// Base sizes of the style classes for the density bands A to F.
struct FontRow {
    const char* styleClass;
    std::array<int, 6> base;
};
constexpr FontRow kFontRows[] = {
    {".header", {26, 38, 52, 67, 30, 44}},
    {".msg", {15, 25, 31, 40, 19, 25}},
    {".msg2", {14, 23, 29, 37, 17, 22}},
    {".msg3", {17, 33, 41, 53, 22, 28}},
    {".msgUseAs", {19, 37, 46, 58, 24, 31}},
    {".headmsg", {13, 22, 24, 31, 14, 20}},
    {".headerText", {15, 24, 30, 37, 17, 22}},
    {".IconItemRenderer", {13, 24, 24, 31, 15, 20}},
    {".versionlbl", {10, 16, 20, 27, 13, 18}},
    {".textenter", {17, 28, 34, 44, 20, 26}},
    {".downBtn", {52, 75, 116, 134, 63, 80}},
};

int roundHalfUp(double x) { return static_cast<int>(std::floor(x + 0.5)); }

// The band's column and the multiplier; band -1 below 200 dpi, where nothing changes.
std::pair<int, int> bandOf(int dpi)
{
    if (dpi < 200)
        return {-1, 0};
    if (dpi <= 240)
        return {0, roundHalfUp(320.0 / dpi)};
    if (dpi <= 320)
        return {1, roundHalfUp(320.0 / dpi)};
    const int m = roundHalfUp(dpi / 320.0);
    if (dpi <= 390)
        return {2, m};
    if (dpi < 460)
        return {3, m};
    if (dpi < 490)
        return {4, m};
    return {5, m};
}

QString withDot(const QString& styleClass)
{
    return styleClass.startsWith(QLatin1Char('.')) ? styleClass : QLatin1Char('.') + styleClass;
}

} // namespace

Tavrix::Tavrix(QObject* parent)
    : QObject(parent)
{
}

Tavrix::~Tavrix()
{
    if (m_activation && platform::installed())
        platform::rt().appState().activated.disconnect(m_activation);
    delete m_window;
}

int Tavrix::fontSizeFor(const QString& styleClass, int dpi)
{
    const auto [band, m] = bandOf(dpi);
    if (band < 0)
        return 0;
    const QString name = withDot(styleClass);
    for (const FontRow& row : kFontRows) {
        if (name == QLatin1String(row.styleClass))
            return row.base[band] * m;
    }
    return 0;
}

void Tavrix::applyFontSizes(int dpi)
{
    if (bandOf(dpi).first < 0)
        return;
    for (const FontRow& row : kFontRows)
        ui::Style::setFontSize(QString::fromLatin1(row.styleClass), fontSizeFor(QString::fromLatin1(row.styleClass), dpi));
    // The texts of no class read like the body texts of the classes at this density.
    ui::Style::setBaseFontSize(fontSizeFor(QStringLiteral("msg"), dpi));
    ui::Style::applyAll();
}

void Tavrix::start()
{
    if (m_started)
        return;
    m_started = true;
    auto& r = platform::rt();

    ui::Assets::registerFonts();
    ui::Style::install();

    m_window = new ui::MainWindow();
    m_window->setWindowTitle(QStringLiteral("Tavrix"));
    // The navigator is handed over before the first view exists, so that anything the first
    // view's creation leads to can already push.
    GLOB::navig = m_window->navigator();

    m_activation = r.appState().activated.connect([this] { activated(); });

    QUEMBOService::pushNewLoginView();
    m_splash = new Splash(m_window);
    m_splash->setGeometry(m_window->rect());
    m_splash->raise();
    m_window->show();

    // The first view completes its creation at the next layout pass, which runs before the
    // next frame: the start-up steps come after it, as they must.
    QPointer<Tavrix> self(this);
    r.scheduler().onNextFrame([self] {
        if (self)
            self->applicationComplete();
    });
}

void Tavrix::applicationComplete()
{
    if (m_complete)
        return;
    m_complete = true;
    auto& r = platform::rt();
    auto& appState = r.appState();

    appState.ensureNativeCoreInitialised();
    HasToUpdate::setRemindUpdate(true);
    appState.setBackKeyFilter([](bool /*keyDown*/) { return true; });
    appState.setKeepScreenAwake(true);
    GLOB::navig = m_window ? m_window->navigator() : nullptr;
    GLOB::SER()->init();
    if (GLOB::getIstablet())
        r.stage().setAutoOrients(true);
    if (GLOB::getIsPhone()) {
        r.stage().setDefaultOrientation();
        r.stage().setAutoOrients(false);
    }
    applyFontSizes(GLOB::DeviceResolution());
    OneSignalConfig::OneSignalMessaging();

    if (m_splash)
        delete m_splash.data();
    emit firstViewShown();
}

void Tavrix::activated() { OneSignalConfig::OneSignalMessaging(); }

/*
 * Builds the chrome as two stacked layers under one opacity effect and moves that opacity between
 * states. setSkinState either applies a state at once or registers a frame listener; onFadeFrame
 * then steps the opacity and, at the end, drops the listener, hides a closed chrome and runs the
 * callback. A non-zero m_fadeListener marks a running fade, and m_fadeDone holds the callback
 * waiting for it. The background colour is handled apart from this, read again from the host on
 * style changes and layout events.
 */
#include "ChromeSkin.h"
#include "ChromeBackground.h"
#include "platform/Runtime.h"
#include "platform/ui/PopUp.h"
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kFadeMs = 200;
constexpr double kDisabledAlpha = 0.5;
}

ChromeSkin::ChromeSkin(ui::PopUp* host, bool outline, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("skin"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_chrome = new QWidget(this);
    m_chrome->setObjectName(QStringLiteral("chrome"));
    outer->addWidget(m_chrome);

    // The background fills the chrome; the content group lies above it.
    auto* stack = new QStackedLayout(m_chrome);
    // StackAll keeps both layers shown; the default mode would show just the current one.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    m_background = new ChromeBackground(m_chrome);
    m_background->setObjectName(QStringLiteral("background"));
    m_background->setCornerRadius(14);
    if (outline)
        m_background->setStroke(QColor(0xD8, 0xD0, 0xD6), 2);
    m_contentGroup = new QWidget(m_chrome);
    m_contentGroup->setObjectName(QStringLiteral("contentGroup"));
    m_contentLayout = new QVBoxLayout(m_contentGroup);
    stack->addWidget(m_contentGroup);
    stack->addWidget(m_background);
    m_contentGroup->raise();

    m_opacity = new QGraphicsOpacityEffect(m_chrome);
    m_chrome->setGraphicsEffect(m_opacity);
    setOpacity(0);
    // Matches the initial state "closed". A hidden chrome takes no room in the layout, so a size
    // taken before it is shown leaves the content out.
    m_chrome->hide();

    if (m_host)
        connect(m_host, &ui::PopUp::styleChanged, this, [this] { updateBackground(); });
    updateBackground();
}

ChromeSkin::~ChromeSkin()
{
    stopFade();
}

int ChromeSkin::fadeFrames()
{
    const int rate = platform::rt().scheduler().frameRate();
    // At 60 frames a second 200 ms gives 12 frames, at 24 it gives 5 (4.8 rounded). The minimum of
    // one also keeps onFadeFrame from dividing by zero.
    return std::max(1, static_cast<int>(std::lround(rate * kFadeMs / 1000.0)));
}

bool ChromeSkin::isClosedState(const QString& state)
{
    return state == QLatin1String("closed") || state == QLatin1String("disabledAndClosed");
}

double ChromeSkin::chromeOpacity() const
{
    // isVisible is also false while a parent is hidden; isHidden tells whether the chrome itself
    // is hidden, so a chrome waiting for its parent still reports its stored opacity.
    return m_chrome->isVisible() || !m_chrome->isHidden() ? m_chromeOpacity : 0.0;
}

void ChromeSkin::setSkinState(const QString& state, std::function<void()> done)
{
    static const QStringList known{QStringLiteral("normal"), QStringLiteral("disabled"),
                                   QStringLiteral("closed"), QStringLiteral("disabledAndClosed")};
    if (!known.contains(state))
        return;
    const bool wasClosed = isClosedState(m_state);
    const bool closed = isClosedState(state);
    const bool disabled = state.startsWith(QLatin1String("disabled"));
    m_state = state;
    // A state change during a fade ends the old fade where it stands; its callback still runs.
    if (m_fadeListener) {
        // Moved out before it runs, because m_fadeDone is about to take the new callback.
        auto previous = std::move(m_fadeDone);
        stopFade();
        if (previous)
            previous();
    }
    const double target = closed ? 0.0 : (disabled ? kDisabledAlpha : 1.0);
    m_fadeDone = std::move(done);
    // Between "normal" and "disabled" the opacity jumps without a fade. Only a change between open
    // and closed fades; closing again during a closing fade hides the chrome at once and runs both
    // callbacks.
    if (wasClosed == closed && !closed) {
        setOpacity(target);
    } else if (wasClosed != closed) {
        m_chrome->show();
        // Starts from the present opacity, so a reversal does not jump: closing at 0.4 fades from
        // 0.4 to 0, still over the full number of frames.
        m_fadeFrom = m_chromeOpacity;
        m_fadeTo = target;
        m_fadeFrame = 0;
        m_fadeListener = platform::rt().scheduler().addFrameListener([this] { onFadeFrame(); });
        return;
    }
    if (closed)
        m_chrome->hide();
    if (auto cb = std::move(m_fadeDone))
        cb();
}

void ChromeSkin::onFadeFrame()
{
    ++m_fadeFrame;
    const int frames = fadeFrames();
    // With 12 frames, the sixth gives 0.5, so an opening to "disabled" stands at 0.25 there. The
    // cap holds the end value if the frame rate drops during the fade.
    const double t = std::min(1.0, static_cast<double>(m_fadeFrame) / frames);
    setOpacity(m_fadeFrom + (m_fadeTo - m_fadeFrom) * t);
    if (m_fadeFrame < frames)
        return;
    // The listener goes before the callback runs, so that the callback finds no fade in progress
    // and may start another.
    stopFade();
    if (isClosedState(m_state))
        m_chrome->hide();
    // Last: the callback may delete this skin with its pop-up.
    if (auto cb = std::move(m_fadeDone))
        cb();
}

void ChromeSkin::stopFade()
{
    if (m_fadeListener && platform::installed())
        platform::rt().scheduler().removeFrameListener(m_fadeListener);
    m_fadeListener = 0;
}

void ChromeSkin::setOpacity(double opacity)
{
    m_chromeOpacity = opacity;
    m_opacity->setOpacity(opacity);
}

void ChromeSkin::updateBackground()
{
    const auto colour = m_host ? m_host->backgroundColor() : std::nullopt;
    m_background->setVisible(colour.has_value());
    if (colour)
        m_background->setFill(*colour, 1.0);
}

bool ChromeSkin::event(QEvent* event)
{
    // The sheet's qproperty values arrive at polish; the background follows at each layout.
    if (event->type() == QEvent::Polish || event->type() == QEvent::LayoutRequest
        || event->type() == QEvent::Show)
        updateBackground();
    return QWidget::event(event);
}

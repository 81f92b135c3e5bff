// The live activity test of the setup view: what the noise detection would make of the sound
// the microphone hears now, shown and nothing else.
#include "SetupHomeStatOrSingleNormal.h"
#include "SetupTexts.h"
#include "SoundsController.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "skins/HSlide.h"
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {
const QColor kActive(0x00, 0xFF, 0x00);
const QColor kQuiet(0xFF, 0x00, 0x00);
const QColor kRegistered(0x00, 0xFF, 0xFF);
// Written to micActTime once activity is registered. It is neither 0 or more nor -1, so
// liveTestFrame() leaves the message standing until the value changes again.
constexpr double kRegisteredTime = -2;
}

void SetupHomeStatOrSingleNormal::hs_changeHandler(int value)
{
    // Also sets the shared microphone's gain, so the live test shows the new gain at once.
    GLOB::setMicGain(value);
    gainValue->setText(QString::number(value));
}

void SetupHomeStatOrSingleNormal::detectionTimeSlider_changeHandler(int value)
{
    GLOB::setMicDetectionTime(value);
    detectionTimeValue->setText(QString::number(value));
}

void SetupHomeStatOrSingleNormal::enterMicState()
{
    // Its activity reports keep SoundsController::micActTime up to date.
    SoundsController::mic();
    // Entering the page again keeps the listener already running instead of adding a second one.
    if (m_liveTest)
        return;
    QPointer<SetupHomeStatOrSingleNormal> self(this);
    m_liveTest = platform::rt().scheduler().addFrameListener([self] {
        if (self)
            self->liveTestFrame();
    });
}

void SetupHomeStatOrSingleNormal::leaveMicState()
{
    if (!m_liveTest)
        return;
    platform::rt().scheduler().removeFrameListener(m_liveTest);
    // Back to 0, so that enterMicState() can register a new listener.
    m_liveTest = 0;
}

// Reads micActTime on each frame: 0 or more is the time in milliseconds from which the countdown
// runs, and -1 shows the quiet message. The level bar is updated in either case.
void SetupHomeStatOrSingleNormal::liveTestFrame()
{
    if (!activated)
        return;
    const SetupTexts texts = SetupTexts::forLanguage(GLOB::getLanguage());
    const double actTime = SoundsController::micActTime;
    if (actTime >= 0) {
        const double t = double(platform::rt().scheduler().nowMs()) - actTime;
        const double limitMs = GLOB::micDetectionTime() * 1000.0;
        if (t >= limitMs) {
            activity();
        } else {
            // Tenths of a second left, rounded half up.
            const auto tenths = static_cast<long long>(std::floor((limitMs - t) / 100.0 + 0.5));
            // Whole seconds are shown without a decimal: 30 tenths gives 3 and 25 gives 2.5.
            const QString shown = tenths % 10 == 0 ? QString::number(tenths / 10)
                                                   : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
            setMicstatus(kActive, texts.countdownPrefix + shown);
            // Less than 50 ms left rounds to no tenths and already counts as reached: with 40 ms
            // left, floor(0.4 + 0.5) is 0.
            if (tenths == 0)
                activity();
        }
    } else if (actTime == -1) {
        setMicstatus(kQuiet, texts.noActivity);
    }
    const auto mic = SoundsController::mic();
    const double level = mic ? std::clamp(mic->activityLevel(), 0.0, 100.0) : 0.0;
    // Doubled, so the bar is full from level 50 on. Level 70 gives 140, which setBarPercent()
    // clamps to 100 for drawing while the member keeps 140.
    m_micstatusPercent = 2 * level;
    setBarPercent(micstatuscont, micstatusrow, m_micstatusPercent);
}

void SetupHomeStatOrSingleNormal::activity()
{
    setMicstatus(kRegistered, SetupTexts::activityRegistered());
    SoundsController::micActTime = kRegisteredTime;
}

void SetupHomeStatOrSingleNormal::setMicstatus(const QColor& color, const QString& text)
{
    m_micstatusColor = color;
    QPalette palette = micstatuscont->palette();
    palette.setColor(QPalette::Window, color);
    micstatuscont->setPalette(palette);
    micstat->setText(text);
}

void SetupHomeStatOrSingleNormal::setBarPercent(QWidget* bar, QWidget* row, double percent)
{
    const double share = std::clamp(percent, 0.0, 100.0) / 100.0;
    bar->setGeometry(0, 0, int(std::lround(row->width() * share)), row->height());
}

// The own reaction sound of the setup view: record, listen, save.
#include "SetupHomeStatOrSingleNormal.h"
#include "SetupTexts.h"
#include "SoundsController.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "skins/SkinPicture.h"
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>

using platform::text;

namespace {
constexpr int kLevelTickMs = 50;
// The wait before the outcome of a save is shown; the save itself is queued ahead of it.
constexpr int kConfirmationDelayMs = 1500;

}

// Puts the page in its starting state, with nothing to listen to or save. It runs while the panel
// is built and on each entry to the recording state.
void SetupHomeStatOrSingleNormal::resetRecordingControls()
{
    setPicture(recordbtn, QStringLiteral("setup_record.png"));
    setListenActive(false);
    savesoundbtnInactive->show();
    savesoundbtn->hide();
    rectime->clear();
}

void SetupHomeStatOrSingleNormal::setListenActive(bool active)
{
    // Dimmed, not disabled: a tap on it is still counted.
    m_listenActive = active;
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(listenbtn->graphicsEffect()))
        effect->setOpacity(active ? 1.0 : 0.5);
}

void SetupHomeStatOrSingleNormal::recordbtn_clickHandler()
{
    if (recording)
        stopRecording();
    else
        startRecording();
}

void SetupHomeStatOrSingleNormal::startRecording()
{
    // Set before the recorder starts and taken back if it fails; after a successful start,
    // stopRecording() clears it.
    GLOB::recordingCodec = true;
    if (!SoundsController::startRecording()) {
        // Nothing starts: the controls stay as they were and the saved sound stays whole.
        GLOB::recordingCodec = false;
        GLOB::alert(text("setup_no_mic_title"), text("setup_no_mic"));
        return;
    }
    auto& scheduler = platform::rt().scheduler();
    QPointer<SetupHomeStatOrSingleNormal> self(this);
    m_levelTimer = scheduler.setInterval(kLevelTickMs, [self] {
        if (!self)
            return;
        self->m_micActivityPercent = std::clamp(SoundsController::recorderLevel(), 0.0, 100.0);
        self->setBarPercent(self->micActivity, self->micActivityRow, self->m_micActivityPercent);
        // The wave covers the whole row, not just the bar, and is measured on each tick so that it
        // follows a resize.
        self->micActivityWave->setGeometry(self->micActivityRow->rect());
        self->micActivityWave->show();
    });
    m_recordingStart = scheduler.nowMs();
    // Added now, so it first runs at the next frame.
    m_counter = scheduler.addFrameListener([self] {
        if (!self)
            return;
        const double elapsed = double(platform::rt().scheduler().nowMs() - self->m_recordingStart);
        // Rounded to the nearest second: 1499 ms shows 1 and 1500 ms shows 2.
        const auto seconds = static_cast<long long>(std::floor(elapsed / 1000.0 + 0.5));
        self->rectime->setText(QString::number(seconds) + SetupTexts::forLanguage(GLOB::getLanguage()).secondsSuffix);
    });
    setPicture(recordbtn, QStringLiteral("setup_stop.png"));
    FirebaseStats::buttonEvents(QStringLiteral("RecordingSound"));
    setListenActive(false);
    savesoundbtnInactive->show();
    savesoundbtn->hide();
    // Set only once the recorder has started; recordbtn_clickHandler() chooses between start and
    // stop by it.
    recording = true;
}

// Ends what startRecording() began and offers the result for listening and saving. The time label
// is not cleared, so the length of the recording stays readable.
void SetupHomeStatOrSingleNormal::stopRecording()
{
    auto& scheduler = platform::rt().scheduler();
    if (m_counter)
        scheduler.removeFrameListener(m_counter);
    m_counter = 0;
    SoundsController::stopRecording();
    GLOB::recordingCodec = false;
    setPicture(recordbtn, QStringLiteral("setup_record.png"));
    if (m_levelTimer)
        scheduler.cancel(m_levelTimer);
    // Zeroed, so the destructor does not cancel the timer a second time.
    m_levelTimer = 0;
    micActivityWave->hide();
    setListenActive(true);
    savesoundbtnInactive->hide();
    savesoundbtn->show();
    recording = false;
}

void SetupHomeStatOrSingleNormal::listenbtn_clickHandler()
{
    if (m_listenActive)
        SoundsController::playRecordedSound();
    FirebaseStats::buttonEvents(QStringLiteral("ListenSound"));
}

void SetupHomeStatOrSingleNormal::savesoundbtn_clickHandler()
{
    GLOB::showBusy();
    FirebaseStats::buttonEvents(QStringLiteral("SaveSound"));
    auto& scheduler = platform::rt().scheduler();
    // Shared because both callbacks outlive this method. It starts as false, so a save that has
    // not succeeded by the time the outcome is shown is reported as failed.
    auto saved = std::make_shared<bool>(false);
    scheduler.callLater([saved] { *saved = SoundsController::saveRecordedSound(); });
    QPointer<SetupHomeStatOrSingleNormal> self(this);
    scheduler.singleShot(kConfirmationDelayMs, [self, saved] {
        // Comes before the view is tested: the busy sign belongs to GLOB and has to go even if the
        // view no longer exists.
        GLOB::hideBusy();
        if (self)
            self->showSaveOutcome(*saved);
    });
}

void SetupHomeStatOrSingleNormal::showSaveOutcome(bool saved)
{
    if (!saved) {
        // Nothing was written (the old sound, if any, is whole): say so rather than confirm.
        GLOB::alert(text("setup_save_failed_title"), text("setup_save_failed"));
        return;
    }
    auto& dialogs = platform::rt().dialogs();
    // If dialogs are not supported, or none could be created, control falls through to the plain
    // alert at the end.
    if (dialogs.isSupported()) {
        platform::AlertRequest request;
        request.title = QStringLiteral("INFO");
        request.message = text("save_sound_text");
        request.cancelable = false;
        // The number in each option comes back as the index in saveDialogClosed(): 0 for activate,
        // 1 for the other.
        request.options = {{text("save_sound_activate"), platform::OptionStyle::Positive, 0},
                        {text("image_download_02"), platform::OptionStyle::Neutral, 1}};
        m_saveDialog = dialogs.createAlert(request);
        if (m_saveDialog) {
            QPointer<SetupHomeStatOrSingleNormal> self(this);
            m_saveDialog->closed.connect([self](int index, const QString&) {
                if (self)
                    self->saveDialogClosed(index);
            });
            m_saveDialog->show();
            return;
        }
    }
    GLOB::alert(QStringLiteral("dialog not supported"), QString());
}

void SetupHomeStatOrSingleNormal::saveDialogClosed(int index)
{
    // Released after its own notice has run to its end.
    std::shared_ptr<platform::INativeDialog> released(std::move(m_saveDialog));
    // The empty callback holds the last reference, so the dialog outlives this call. Destroying it
    // here would take away its closed signal while that signal is still notifying.
    platform::rt().scheduler().callLater([released] {});
    // Activate opens the sound page, where the own-sound row is checked afresh; it does not select
    // that sound by itself. Another index leaves the recording page open.
    if (index == 0) {
        stopEverySound();
        goToState(QStringLiteral("choosesound"), "gotoChooseSound");
    }
}

// What the main screen shows on a first use: the guide, then the terms prompt, else the update
// offer; and the terms entry.
#include "SetupLicenses.h"
#include "FirstInstallGuide.h"
#include "TermsOfUse.h"
#include "core/GLOB.h"
#include "core/HasToUpdate.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include <QPointer>

using platform::text;

void SetupLicenses::chooseFirstUseStep()
{
    // Chosen from the settings as they are now; run after the role evaluation.
    const bool termsAccepted = GLOB::termsAccepted();
    const bool firstInstall = GLOB::firstInstall();
    const bool remind = HasToUpdate::remindUpdate();
    std::function<void(SetupLicenses*)> step;
    if (!firstInstall)
        step = [](SetupLicenses* s) { s->firstInstallTutorial(); };
    else if (!termsAccepted)
        step = [](SetupLicenses* s) { s->showTerms(); };
    else if (remind)
        step = [](SetupLicenses*) { HasToUpdate::checkUserVersion(); };
    if (!step)
        return;
    QPointer<SetupLicenses> self(this);
    platform::rt().scheduler().callLater([self, step] {
        // Nothing of the first use goes over a station view that the evaluation started; the
        // next main screen runs the step.
        if (self && !self->m_stationPushed)
            step(self);
    });
}

void SetupLicenses::firstInstallTutorial()
{
    guide->setGeometry(rect());
    guide->raise();
    guide->setVisible(true);
}

void SetupLicenses::page03a_clickHandler()
{
    guide->page01->setVisible(false);
    guide->page02->setVisible(false);
    guide->page03->setVisible(false);
    guide->setVisible(false);
    GLOB::setFirstInstall(true);
    if (GLOB::termsAccepted())
        return;
    QPointer<SetupLicenses> self(this);
    platform::rt().scheduler().callLater([self] {
        if (self)
            self->showTerms();
    });
}

void SetupLicenses::showTerms()
{
    auto& dialogs = platform::rt().dialogs();
    if (!dialogs.isSupported())
        return;
    platform::AlertRequest request;
    request.title = kInfo;
    request.message = text("terms_of_use");
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.options = {{text("terms_of_use01"), platform::OptionStyle::Cancel, -1},
                       {text("terms_of_use02"), platform::OptionStyle::Positive, 0}};
    QPointer<SetupLicenses> self(this);
    openInfo(m_termsPrompt, request, [self](int index) {
        if (self)
            self->textViewAlert_closedHandler(index);
    });
}

void SetupLicenses::textViewAlert_closedHandler(int index)
{
    if (index == -1) {
        GLOB::setTermsAccepted(false);
        if (GLOB::navig)
            GLOB::navig->pushView(new TermsOfUse());
        return;
    }
    GLOB::setTermsAccepted(true);
    GLOB::setFirstInstall(true);
    platform::rt().scheduler().callLater([] {
        if (GLOB::askPermissionsFirstInstall())
            GLOB::alertAskPermission();
    });
}

void SetupLicenses::terms_clickHandler()
{
    if (GLOB::navig)
        GLOB::navig->pushView(new TermsOfUse());
}

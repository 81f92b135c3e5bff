#include "RemoteLogout.h"
#include "skins/ViewSkinLowTop.h"
#include "skins/firstUseVerUzorionBack.h"
#include "core/RequestFailedNotice.h"
#include "RoleRelease.h"
#include "SetupLicenses.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Style.h"
#include "station/RED5.h"
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

using platform::text;

namespace {

} // namespace

RemoteLogout::RemoteLogout(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("RemoteLogout"));
    setWindowTitle(QStringLiteral("RemoteLogout"));
    // the style sheet's skin for a screen that names none of its own: the logo above a card
    m_skin = ViewSkinLowTop::apply(this);

    m_column = new QVBoxLayout(this);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("remoteLogoutCard"));
    firstUseVerUzorionBack::apply(m_card);
    m_column->addWidget(m_card, 0, Qt::AlignHCenter);
    m_column->addStretch(1);
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(8);
    infolbl = new QLabel(text("remote_logout01"), m_card);
    infolbl->setObjectName(QStringLiteral("infolbl"));
    ui::setStyleClass(infolbl, QStringLiteral("msg3"));
    column->addWidget(infolbl);
    QLabel** labels[] = {&stationonlinelbl01, &stationonlinelbl02, &stationonlinelbl03, &stationonlinelbl04,
                         &stationonlinelbl05};
    int n = 1;
    for (QLabel** label : labels) {
        *label = new QLabel(m_card);
        (*label)->setObjectName(QStringLiteral("stationonlinelbl0%1").arg(n++));
        ui::setStyleClass(*label, QStringLiteral("msg"));
        column->addWidget(*label);
    }
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
    }

    m_releaseAddress = RoleRelease::address(RoleRelease::Roles::HomeStation);
}

RemoteLogout::~RemoteLogout()
{
    if (!platform::installed())
        return;
    stopWatch();
    platform::rt().scheduler().cancel(m_commandTimer);
}

void RemoteLogout::stageResized()
{
    placeCard();
}

void RemoteLogout::placeCard()
{
    const QWidget* logo = m_skin ? m_skin->logoNormal() : nullptr;
    const int logoHeight = logo && logo->isVisible() ? logo->height() : height() / 5;
    m_column->setContentsMargins(0, logoHeight + 24, 0, 24);
    m_card->setFixedWidth(static_cast<int>(width() * (GLOB::getIstablet() ? 0.6 : 0.9)));
}

void RemoteLogout::creationComplete()
{
    placeCard();
    QPointer<RemoteLogout> self(this);
    platform::rt().scheduler().callLater([self] {
        if (self)
            self->start();
    });
}

void RemoteLogout::removedFromStage()
{
    // A wait ends when its view leaves the screen.
    stopWatch();
}

void RemoteLogout::start()
{
    RED5::init([] {});
    // This view only watches presence; the slots mean nothing to it.
    RED5::soSyncCallback = [](const platform::SlotMap&) {};
    QPointer<RemoteLogout> self(this);
    m_watch = platform::rt().scheduler().addFrameListener([self] {
        if (self)
            self->watch();
    });
}

void RemoteLogout::stopWatch()
{
    if (m_watch == 0)
        return;
    platform::rt().scheduler().removeFrameListener(m_watch);
    m_watch = 0;
}

void RemoteLogout::watch()
{
    try {
        runTests();
    } catch (const std::exception& e) {
        // One notice, not one per frame: the watch ends with it.
        stopWatch();
        if (!m_errorShown) {
            m_errorShown = true;
            GLOB::alert(QStringLiteral("Error"), QString::fromLocal8Bit(e.what()));
        }
    }
}

void RemoteLogout::runTests()
{
    const bool online = RED5::isPublisherOnline;
    if (!online && !confirmLogout)
        stationonlinelbl01->setText(text("remote_logout03"));
    if (online && !confirmLogout) {
        ++count;
        stationonlinelbl02->setText(text("remote_logout04"));
        if (count == 1)
            askQuestion();
    }
    if (!online && confirmLogout) {
        stationonlinelbl04->setText(text("remote_logout06"));
        stationonlinelbl05->setText(text("remote_logout07"));
        RED5::remoteLogoutStation(false);
        if (!m_finishing) {
            m_finishing = true;
            QPointer<RemoteLogout> self(this);
            platform::rt().scheduler().callLater([self] {
                if (self)
                    self->finish();
            });
        }
    }
}

void RemoteLogout::askQuestion()
{
    if (m_asked)
        return;
    // Asked once per view, even when it cannot be shown.
    m_asked = true;
    platform::AlertRequest request;
    request.title = text("remote_logout02");
    request.message = text("remote_logout02a");
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.options = {{text("logoutYes"), platform::OptionStyle::Positive, 1},
                    {text("remote_logout02b"), platform::OptionStyle::Destructive, 2}};
    m_question = platform::rt().dialogs().createActionSheet(request);
    if (!m_question)
        return;
    QPointer<RemoteLogout> self(this);
    m_question->closed.connect([self](int index, const QString&) {
        if (self)
            self->question_closedHandler(index);
    });
    m_question->show();
}

void RemoteLogout::question_closedHandler(int index)
{
    QPointer<RemoteLogout> self(this);
    if (index == 1) {
        RED5::remoteLogoutStation(true);
        GLOB::showBusy();
        m_commandTimer = platform::rt().scheduler().singleShot(commandMs, [self] {
            if (self)
                self->commandSent();
        });
        return;
    }
    if (index == 2) {
        // A later remote-logout request from the main screen only explains.
        GLOB::remoteLogoutAlert = true;
        GLOB::SER()->logOut(
            [self] {
                if (!self)
                    return;
                self->stopWatch();
                self->pushLoginView();
            },
            [self] {
                if (self)
                    self->logoutFailed();
            });
    }
}

void RemoteLogout::commandSent()
{
    m_commandTimer = 0;
    RED5::remoteLogoutStation(false);
    confirmLogout = true;
    stationonlinelbl03->setText(text("remote_logout05"));
}

void RemoteLogout::finish()
{
    count = 0;
    confirmLogout = false;
    // Not awaited: a release that fails is not the user's concern here; the logout goes on.
    RoleRelease::send(m_releaseAddress);
    stopWatch();
    QPointer<RemoteLogout> self(this);
    GLOB::SER()->logOut(
        [self] {
            if (self)
                self->pushLoginView();
        },
        [self] {
            if (self)
                self->logoutFailed();
        });
}

void RemoteLogout::logoutFailed()
{
    // The view has no control of its own and nothing more to wait for: the media connection is
    // closed, so the main screen is where the user can go on from.
    stopWatch();
    RequestFailedNotice::show();
    if (GLOB::navig)
        GLOB::navig->pushView(new SetupLicenses());
}

void RemoteLogout::pushLoginView()
{
    QUEMBOService::pushNewLoginView();
}

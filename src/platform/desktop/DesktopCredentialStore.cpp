#include "DesktopCredentialStore.h"
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace platform {
namespace {

// Runs a started keyring job until it finishes or the time-out passes. A job that times out is
// left to finish on its own (it deletes itself); it can no longer reach this loop.
bool runJob(QKeychain::Job* job, int timeoutMs)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // its fallback is a plain settings file
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

bool keyringAnswered(QKeychain::Error error)
{
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

} // namespace

DesktopCredentialStore::DesktopCredentialStore(QString service, Backend backend, int timeoutMs)
    : m_service(std::move(service))
    , m_timeoutMs(timeoutMs)
    , m_state(backend == Backend::MemoryOnly ? State::Memory : State::Unknown)
{
}

void DesktopCredentialStore::probe() const
{
    if (m_state != State::Unknown)
        return;
    // A locked keyring still answers reads ("not found") but refuses writes, so only a write
    // tells whether secrets can be kept there.
    const QString probeEntry = QStringLiteral("keyring-probe");
    if (writeKeyring(probeEntry, QStringLiteral("probe")) == Outcome::Done) {
        removeKeyring(probeEntry);
        m_state = State::Keyring;
    } else {
        m_state = State::Memory;
    }
}

bool DesktopCredentialStore::isProtected() const
{
    probe();
    return m_state == State::Keyring;
}

DesktopCredentialStore::Outcome DesktopCredentialStore::readKeyring(const QString& entry, QString* secret) const
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(entry);
    QPointer<QKeychain::ReadPasswordJob> guard(job);
    // The job deletes itself once finished; take what is needed in the finished handler.
    Outcome outcome = Outcome::Failed;
    QObject::connect(job, &QKeychain::Job::finished, job, [&outcome, secret](QKeychain::Job* j) {
        if (j->error() == QKeychain::NoError) {
            *secret = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
            outcome = Outcome::Done;
        } else if (j->error() == QKeychain::EntryNotFound) {
            outcome = Outcome::NotFound;
        }
    });
    if (!runJob(job, m_timeoutMs)) {
        // Too late for this call: the handler must not write into this frame any more.
        if (guard)
            QObject::disconnect(guard, &QKeychain::Job::finished, guard, nullptr);
        return Outcome::Failed;
    }
    return outcome;
}

DesktopCredentialStore::Outcome DesktopCredentialStore::writeKeyring(const QString& entry, const QString& secret) const
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(entry);
    job->setTextData(secret);
    QPointer<QKeychain::WritePasswordJob> guard(job);
    Outcome outcome = Outcome::Failed;
    QObject::connect(job, &QKeychain::Job::finished, job, [&outcome](QKeychain::Job* j) {
        if (j->error() == QKeychain::NoError)
            outcome = Outcome::Done;
    });
    if (!runJob(job, m_timeoutMs)) {
        if (guard)
            QObject::disconnect(guard, &QKeychain::Job::finished, guard, nullptr);
        return Outcome::Failed;
    }
    return outcome;
}

DesktopCredentialStore::Outcome DesktopCredentialStore::removeKeyring(const QString& entry) const
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(entry);
    QPointer<QKeychain::DeletePasswordJob> guard(job);
    Outcome outcome = Outcome::Failed;
    QObject::connect(job, &QKeychain::Job::finished, job, [&outcome](QKeychain::Job* j) {
        if (keyringAnswered(j->error()))
            outcome = j->error() == QKeychain::NoError ? Outcome::Done : Outcome::NotFound;
    });
    if (!runJob(job, m_timeoutMs)) {
        if (guard)
            QObject::disconnect(guard, &QKeychain::Job::finished, guard, nullptr);
        return Outcome::Failed;
    }
    return outcome;
}

std::optional<QString> DesktopCredentialStore::read(const QString& entry) const
{
    probe();
    if (m_state == State::Keyring) {
        QString secret;
        switch (readKeyring(entry, &secret)) {
        case Outcome::Done: return secret;
        case Outcome::NotFound: return std::nullopt;
        case Outcome::Failed: m_state = State::Memory; break;
        }
    }
    const auto it = m_memory.constFind(entry);
    if (it == m_memory.constEnd())
        return std::nullopt;
    return *it;
}

bool DesktopCredentialStore::write(const QString& entry, const QString& secret)
{
    probe();
    if (m_state == State::Keyring) {
        if (writeKeyring(entry, secret) == Outcome::Done)
            return true;
        m_state = State::Memory;
    }
    m_memory.insert(entry, secret);
    return true;
}

void DesktopCredentialStore::remove(const QString& entry)
{
    probe();
    m_memory.remove(entry);
    if (m_state == State::Keyring && removeKeyring(entry) == Outcome::Failed)
        m_state = State::Memory;
}

} // namespace platform

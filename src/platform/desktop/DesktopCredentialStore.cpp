#include "DesktopCredentialStore.h"
#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <chrono>
#include <future>
#include <qt6keychain/keychain.h>

namespace platform {
namespace {

struct JobResult {
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// QtKeychain keeps one job queue for the process, bound to the thread that first used it, so
// every store shares one thread. It ends with the application object.
QObject* keyringThreadContext()
{
    static QObject* const context = [] {
        auto* thread = new QThread;
        thread->setObjectName(QStringLiteral("keyring"));
        auto* ctx = new QObject;
        ctx->moveToThread(thread);
        QObject::connect(thread, &QThread::finished, ctx, &QObject::deleteLater);
        thread->start();
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QObject::destroyed, [thread] {
                thread->quit();
                // A job the keyring never answered only waits for a D-Bus reply, so the loop
                // ends; should it not, the thread is left to end with the process.
                if (thread->wait(2000))
                    delete thread;
            });
        return ctx;
    }();
    return context;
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
    if (runKeyring(Job::Write, probeEntry, QStringLiteral("probe"), nullptr) == Outcome::Done) {
        runKeyring(Job::Remove, probeEntry, {}, nullptr);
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

// The job is made, started and finished on the keyring thread; this thread only waits for its
// result, so nothing of the application runs meanwhile. A job that outlasts the time-out finishes
// there on its own and its result is dropped.
DesktopCredentialStore::Outcome DesktopCredentialStore::runKeyring(Job kind, const QString& entry,
                                                                   const QString& secret, QString* read) const
{
    auto promise = std::make_shared<std::promise<JobResult>>();
    std::future<JobResult> result = promise->get_future();
    QMetaObject::invokeMethod(
        keyringThreadContext(),
        [kind, service = m_service, entry, secret, promise] {
            QKeychain::Job* job = nullptr;
            switch (kind) {
            case Job::Read: job = new QKeychain::ReadPasswordJob(service); break;
            case Job::Write: {
                auto* write = new QKeychain::WritePasswordJob(service);
                write->setTextData(secret);
                job = write;
                break;
            }
            case Job::Remove: job = new QKeychain::DeletePasswordJob(service); break;
            }
            job->setAutoDelete(true);
            job->setInsecureFallback(false); // its fallback is a plain settings file
            job->setKey(entry);
            QObject::connect(job, &QKeychain::Job::finished, job, [promise, kind](QKeychain::Job* j) {
                JobResult r;
                r.error = j->error();
                if (kind == Job::Read && r.error == QKeychain::NoError)
                    r.text = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
                promise->set_value(r);
            });
            job->start();
        },
        Qt::QueuedConnection);
    if (result.wait_for(std::chrono::milliseconds(m_timeoutMs)) != std::future_status::ready)
        return Outcome::Failed;
    JobResult r;
    try {
        r = result.get();
    } catch (const std::future_error&) { // the job went without finishing
        return Outcome::Failed;
    }
    if (r.error == QKeychain::NoError) {
        if (read)
            *read = r.text;
        return Outcome::Done;
    }
    if (r.error == QKeychain::EntryNotFound && kind != Job::Write)
        return Outcome::NotFound;
    return Outcome::Failed;
}

std::optional<QString> DesktopCredentialStore::read(const QString& entry) const
{
    probe();
    if (m_state == State::Keyring) {
        QString secret;
        switch (runKeyring(Job::Read, entry, {}, &secret)) {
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
        if (runKeyring(Job::Write, entry, secret, nullptr) == Outcome::Done)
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
    if (m_state == State::Keyring && runKeyring(Job::Remove, entry, {}, nullptr) == Outcome::Failed)
        m_state = State::Memory;
}

} // namespace platform

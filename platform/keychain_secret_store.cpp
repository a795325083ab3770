/*
 * Wraps QtKeychain's read and write jobs so every call returns within `m_timeout`. Each method
 * creates a job on the heap, connects a handler that records the outcome into a shared_ptr, and
 * passes the job to runBounded, which runs a local event loop until the job finishes or the timer
 * fires. The shared_ptr is held by the handler itself, so an answer arriving after a time-out
 * writes into storage that is still alive and is simply never read.
 */
#include "platform/keychain_secret_store.h"

#include <QEventLoop>
#include <QTimer>
#include <qt5keychain/keychain.h>

#include <memory>

namespace platform {
namespace {

// Runs `job` and waits for it at most `timeout`. Returns false when it did not finish; the
// job then deletes itself whenever the keychain answers.
bool runBounded(QKeychain::Job* job, std::chrono::milliseconds timeout) {
    QEventLoop loop;
    bool finished = false;
    // The loop is the context object, so Qt drops this connection when the loop is destroyed on
    // return; a late finish then cannot touch `finished` or `loop`, which are captured by
    // reference.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    // Parented to the loop as well, so a timer still pending after an early finish dies with the
    // loop.
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    // Covers a job that emitted finished inside start(); exec() would otherwise wait for the full
    // time-out.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

QString timeoutText(std::chrono::milliseconds timeout) {
    return QStringLiteral("The system keychain did not answer within %1 ms").arg(timeout.count());
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout) {}

SecretLookup KeychainSecretStore::read(const QString& name) {
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(name);
    // Shared with the handler: a late answer after a time-out must not write into this frame.
    auto lookup = std::make_shared<SecretLookup>();
    // Connected before runBounded adds its own handler, and Qt runs slots in connection order, so
    // `lookup` is filled before `finished` becomes true.
    QObject::connect(job, &QKeychain::Job::finished, job, [lookup, job] {
        if (job->error() == QKeychain::NoError)
            *lookup = {SecretLookup::Status::Found, job->binaryData(), {}};
        else if (job->error() == QKeychain::EntryNotFound)
            *lookup = {SecretLookup::Status::NotFound, {}, {}};
        else
            *lookup = {SecretLookup::Status::Unavailable, {}, job->errorString()};
    });
    if (!runBounded(job, m_timeout))
        return {SecretLookup::Status::Unavailable, {}, timeoutText(m_timeout)};
    return *lookup;
}

QString KeychainSecretStore::write(const QString& name, const QByteArray& secret) {
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(name);
    job->setBinaryData(secret);
    // Stays empty on success, and an empty string is what callers read as success.
    auto error = std::make_shared<QString>();
    QObject::connect(job, &QKeychain::Job::finished, job, [error, job] {
        // The fallback text keeps a refusal from coming back empty, which would read as success.
        if (job->error() != QKeychain::NoError)
            *error = job->errorString().isEmpty() ? QStringLiteral("The system keychain refused the secret")
                                                  : job->errorString();
    });
    if (!runBounded(job, m_timeout))
        return timeoutText(m_timeout);
    return *error;
}

} // namespace platform

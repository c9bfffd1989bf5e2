/*
 * Runs one QtKeychain job per operation: makeJob sets it up, the coroutine waits for its finished
 * signal, and the job's error code becomes the result. Operations share nothing but the service
 * name, so a caller that needs one to take effect before another must await the first.
 */
#include "core/storage/secure_store.h"

#include "core/log/redaction.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {
// The returned pointer owns the job. Auto-delete is off because the job's error and text are read
// after it finished, and because it would otherwise be deleted twice.
template <class Job>
std::unique_ptr<Job> makeJob(const QString &service, const QString &key)
{
    auto job = std::make_unique<Job>(service);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QString describe(const QKeychain::Job &job)
{
    return redactText(job.errorString());
}
} // namespace

SecureStore::SecureStore(QString service) : m_service(std::move(service)) {}

// The service name is part of an entry's address: the same key under another name is a different
// entry.
QString SecureStore::defaultService()
{
    // A test program sets its own, so test programs running side by side never share entries.
    return qEnvironmentVariable("ZELTO_KEYCHAIN_SERVICE", QStringLiteral("Zelto Player"));
}

QCoro::Task<SecureStore::ReadResult> SecureStore::read(QString key) const
{
    // The service name is used only before the wait. Afterwards just the job, kept alive by the
    // coroutine, is touched, so the store itself may be gone by then.
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    switch (job->error()) {
    case QKeychain::NoError:
        co_return ReadResult{Status::Found, job->textData(), {}};
    // Kept apart from the other errors because openUsersBox makes a new key on NotFound, which
    // must not happen when the keychain is merely locked.
    case QKeychain::EntryNotFound:
        co_return ReadResult{Status::NotFound, {}, {}};
    default:
        co_return ReadResult{Status::Failed, {}, describe(*job)};
    }
}

QCoro::Task<Result<void>> SecureStore::write(QString key, QString value) const
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError)
        co_return Result<void>::success();
    co_return Result<void>::failure(describe(*job));
}

QCoro::Task<Result<void>> SecureStore::remove(QString key) const
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
        co_return Result<void>::success();
    co_return Result<void>::failure(describe(*job));
}

#include "player/subtitles/subtitle_credentials_form.h"

#include "player/player_log.h"
#include "player/subtitles/subtitle_service.h"

#include <QUrl>

namespace {
// The screen tells success by an empty answer, so a failure always has a text.
QString failureText(const Result<void> &failure)
{
    return failure.error().isEmpty() ? QStringLiteral("secure storage error") : failure.error();
}
} // namespace

SubtitleCredentialsForm::SubtitleCredentialsForm(OpenSubtitlesCredentialStore store, QObject *parent)
    : QObject(parent), m_store(std::move(store))
{
}

QUrl SubtitleCredentialsForm::providerPage()
{
    QUrl page = SubtitleHosts{}.openSubtitlesWeb;
    page.setPath(QStringLiteral("/en/consumers"));
    return page;
}

QCoro::QmlTask SubtitleCredentialsForm::loadCredentials()
{
    return load();
}

QCoro::QmlTask SubtitleCredentialsForm::save(const QString &apiKey, const QString &username, const QString &password)
{
    return saveAll(apiKey.trimmed(), username.trimmed(), password);
}

QCoro::QmlTask SubtitleCredentialsForm::clearAll()
{
    return clear();
}

QCoro::Task<QVariantMap> SubtitleCredentialsForm::load() const
{
    // The store is copied into the frame: the screen may close before the reads end.
    const OpenSubtitlesCredentialStore store = m_store;
    const OpenSubtitlesCredentialStore::Value apiKey = co_await store.readApiKey();
    const OpenSubtitlesCredentialStore::Value username = co_await store.readUsername();
    const OpenSubtitlesCredentialStore::Value password = co_await store.readPassword();
    QVariantMap values;
    const std::pair<QString, const OpenSubtitlesCredentialStore::Value *> read[] = {
        {QStringLiteral("apiKey"), &apiKey}, {QStringLiteral("username"), &username}, {QStringLiteral("password"), &password}};
    for (const auto &[name, value] : read) {
        if (!*value) {
            Log::warning(lcPlayer(), QStringLiteral("Failed to load credentials: ") + value->error());
            co_return QVariantMap{};
        }
        values.insert(name, value->value().value_or(QString()));
    }
    co_return values;
}

QCoro::Task<QString> SubtitleCredentialsForm::saveAll(QString apiKey, QString username, QString password) const
{
    const OpenSubtitlesCredentialStore store = m_store;
    if (const Result<void> saved = co_await store.saveApiKey(std::move(apiKey)); !saved)
        co_return failureText(saved);
    if (const Result<void> saved = co_await store.saveUsername(std::move(username)); !saved)
        co_return failureText(saved);
    const Result<void> saved = co_await store.savePassword(std::move(password));
    co_return saved ? QString() : failureText(saved);
}

QCoro::Task<QString> SubtitleCredentialsForm::clear() const
{
    const OpenSubtitlesCredentialStore store = m_store;
    const Result<void> cleared = co_await store.clearAll();
    co_return cleared ? QString() : failureText(cleared);
}

/*
 * Runs the three credential operations as coroutines, each started by a plain call that returns a
 * ticket at once and answered later by a signal with the same ticket. The work happens on a copy
 * of the store, so it can go on after the form is destroyed; in that case no signal is sent. The
 * operations are not queued behind each other, so the caller has to match answers by ticket and
 * not by order.
 */
#include "player/subtitles/subtitle_credentials_form.h"

#include "core/async/fire_and_forget.h"
#include "player/player_log.h"
#include "player/subtitles/subtitle_service.h"

#include <QPointer>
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
    // Only the path is replaced, so scheme and host stay those of the default SubtitleHosts,
    // whatever hosts a service was set up with.
    QUrl page = SubtitleHosts{}.openSubtitlesWeb;
    page.setPath(QStringLiteral("/en/consumers"));
    return page;
}

int SubtitleCredentialsForm::loadCredentials()
{
    // One counter serves loading, saving and clearing, so a ticket is never shared between kinds:
    // a load and then a save on a new form get 1 and 2.
    const int ticket = ++m_lastTicket;
    Async::fireAndForget(load(ticket));
    return ticket;
}

int SubtitleCredentialsForm::save(const QString &apiKey, const QString &username, const QString &password)
{
    const int ticket = ++m_lastTicket;
    Async::fireAndForget(saveAll(ticket, apiKey.trimmed(), username.trimmed(), password));
    return ticket;
}

int SubtitleCredentialsForm::clearAll()
{
    const int ticket = ++m_lastTicket;
    Async::fireAndForget(clear(ticket));
    return ticket;
}

QCoro::Task<> SubtitleCredentialsForm::load(int ticket)
{
    // The form may be destroyed during any of the waits below. The store is copied into the
    // coroutine so the reads need no member, and self is tested before the first signal.
    const QPointer self(this);
    const OpenSubtitlesCredentialStore store = m_store;
    const OpenSubtitlesCredentialStore::Value apiKey = co_await store.readApiKey();
    const OpenSubtitlesCredentialStore::Value username = co_await store.readUsername();
    const OpenSubtitlesCredentialStore::Value password = co_await store.readPassword();
    if (!self)
        co_return;
    QVariantMap values;
    const std::pair<QString, const OpenSubtitlesCredentialStore::Value *> read[] = {
        {QStringLiteral("apiKey"), &apiKey}, {QStringLiteral("username"), &username}, {QStringLiteral("password"), &password}};
    for (const auto &[name, value] : read) {
        // One unreadable value drops the whole answer, so the screen never shows a half-filled
        // form. A value that is merely absent is no failure and becomes an empty text.
        if (!*value) {
            Log::warning(lcPlayer(), QStringLiteral("Failed to load credentials: ") + value->error());
            Q_EMIT loaded(ticket, {});
            co_return;
        }
        values.insert(name, value->value().value_or(QString()));
    }
    Q_EMIT loaded(ticket, values);
}

QCoro::Task<> SubtitleCredentialsForm::saveAll(int ticket, QString apiKey, QString username, QString password)
{
    const QPointer self(this);
    const OpenSubtitlesCredentialStore store = m_store;
    Result<void> outcome = co_await store.saveApiKey(std::move(apiKey));
    // Each save runs only if the one before succeeded. Nothing is rolled back: when the user name
    // fails, the new API key is already stored and the password is untouched.
    if (outcome)
        outcome = co_await store.saveUsername(std::move(username));
    if (outcome)
        outcome = co_await store.savePassword(std::move(password));
    if (self)
        Q_EMIT saved(ticket, outcome ? QString() : failureText(outcome));
}

QCoro::Task<> SubtitleCredentialsForm::clear(int ticket)
{
    const QPointer self(this);
    const OpenSubtitlesCredentialStore store = m_store;
    const Result<void> cleared = co_await store.clearAll();
    // The local result hides the signal of the same name, hence the explicit this.
    if (self)
        Q_EMIT this->cleared(ticket, cleared ? QString() : failureText(cleared));
}

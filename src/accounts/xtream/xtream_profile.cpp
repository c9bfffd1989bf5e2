/*
 * Asks an Xtream server for the account profile, repeating the request under one User-Agent after
 * another until an answer settles the outcome. getMyProfile and fetchProfile differ in where the
 * address comes from; both end in getMyProfileAt, which builds one URL, races each attempt against
 * a timer and reads the response through profileAnswer. One clock runs over the whole rotation, so
 * a slow early agent leaves less time for the later ones. The agent reaches the client through the
 * shared WorkingUserAgent, which is set before each request and not set back here afterwards.
 */
#include "accounts/xtream/xtream_api_service.h"
#include "accounts/xtream/xtream_profile.h"
#include "core/async/fire_and_forget.h"

#include "accounts/accounts_log.h"
#include "accounts/models/json_field.h"
#include "core/device/device_identity.h"
#include "core/device/device_info_service.h"
#include "core/net/working_user_agent.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>

#include <memory>

namespace {
using namespace std::chrono_literals;

/**
 * @brief The task's result, or nothing when @p limit passes first. A late task is not cancelled: it
 * runs on alone (its own time-outs end it) and its result is dropped.
 */
template <class T>
QCoro::Task<std::optional<T>> withinLimit(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    // Shared by the waiting coroutine and the detached one. The task may end long after the waiter
    // has gone, so this cannot live in the waiter's frame; the last holder frees it.
    struct Race
    {
        std::optional<T> value;
        QTimer wake;
    };
    auto race = std::make_shared<Race>();
    race->wake.setSingleShot(true);
    race->wake.start(limit);
    // The lambda captures nothing: parameters are moved into the coroutine's frame, while captures
    // would die with the temporary lambda at the end of this statement.
    Async::fireAndForget([](QCoro::Task<T> task, std::shared_ptr<Race> race) -> QCoro::Task<> {
        T value = co_await task;
        race->value = std::move(value);
        // Restarting the timer at zero replaces the rest of the limit and wakes the waiter. With a
        // limit of 20000 ms and an answer after 300 ms, the wait ends at about 300 ms. It also
        // works when the task finishes before the co_await below has begun, because the timer is
        // then still active.
        race->wake.start(0);
    }(std::move(task), race));
    co_await race->wake;
    // Still empty when the timer ran out before the task stored anything.
    std::optional<T> value = std::move(race->value);
    co_return value;
}

// Statuses after which another agent gets a chance. A different failure status, such as 404 or
// 500, ends the rotation at once.
bool callsForNextAgent(int status)
{
    return status == 401 || status == 403 || status == 405 || status == 461;
}

QString statusError(int status)
{
    return QStringLiteral("Failed to login. Status: ") + QString::number(status);
}

/** @brief The answer object of one agent's attempt, or the error that decides what happens next. */
Result<QJsonObject> profileAnswer(const ApiResponse &response)
{
    // The status is checked before the body, so a JSON object sent with a 403 still counts as a
    // failure.
    if (response.statusCode != 200)
        return Result<QJsonObject>::failure(statusError(response.statusCode));
    if (response.json.isObject())
        return Result<QJsonObject>::success(response.json.toObject());
    // Some bodies hold the object as JSON text. If that cannot be decoded either, the general
    // message below is returned, not the decoder's own error.
    if (const std::optional<QString> text = answerText(response)) {
        if (Result<QJsonObject> decoded = decodeObjectText(*text))
            return decoded;
    }
    return Result<QJsonObject>::failure(QStringLiteral("Invalid data format for login"));
}

// Only an "auth" that reads as 0 counts as a refusal. Without a "user_info" object, or with an
// "auth" that yields no integer, the answer passes as accepted, because an empty optional never
// equals 0.
bool refusesCredentials(const QJsonObject &answer)
{
    const QJsonValue userInfo = answer.value(QLatin1String("user_info"));
    if (!userInfo.isObject())
        return false;
    const std::optional<qint64> auth = JsonRead::integer(JsonField::from(userInfo.toObject().value(QLatin1String("auth"))));
    return auth == 0;
}

// Recurses together with withoutPasswords: objects go back to it and arrays are walked element by
// element, so a password inside a list of objects is dropped too.
QJsonValue withoutPasswordsIn(const QJsonValue &value)
{
    if (value.isObject())
        return withoutPasswords(value.toObject());
    if (value.isArray()) {
        QJsonArray cleaned;
        for (const QJsonValue &element : value.toArray())
            cleaned.append(withoutPasswordsIn(element));
        return cleaned;
    }
    return value;
}

// The profile is a few hundred bytes of account data; anything near this is no profile.
constexpr qint64 profileBodyLimit = 1024 * 1024;
} // namespace

// The length matters as well as the order: getMyProfileAt needs one refusal per entry before it
// blames the credentials, and all entries share one time limit.
QStringList profileUserAgents()
{
    return {QStringLiteral("IPTVSmartersPro"),
            QStringLiteral("Dalvik/2.1.0 (Linux; U; Android 11; SM-G998B Build/RP1A.200720.012)"),
            QStringLiteral("VLC/3.0.18 LibVLC/3.0.18"), QString::fromLatin1(ApiClient::desktopBrowserAgent),
            QStringLiteral("ExoPlayer/2.18.1 (Linux; Android 11)")};
}

// The whole key is compared, ignoring case: "Password" is dropped with everything under it, while
// "password_hint" stays.
QJsonObject withoutPasswords(const QJsonObject &answer)
{
    QJsonObject cleaned;
    for (auto it = answer.constBegin(); it != answer.constEnd(); ++it) {
        if (it.key().compare(QLatin1String("password"), Qt::CaseInsensitive) != 0)
            cleaned.insert(it.key(), withoutPasswordsIn(it.value()));
    }
    return cleaned;
}

// The stored credentials supply only the server address here; the user name and password sent are
// the caller's. m_baseUrl is read after the wait because the load may be what fills it.
QCoro::Task<MyProfileResult> XtreamApiService::getMyProfile(QString username, QString password)
{
    const Result<void> ready = co_await ensureCredentials();
    if (!ready) {
        MyProfileResult result;
        result.error = ready.error();
        co_return result;
    }
    co_return co_await getMyProfileAt(m_baseUrl, std::move(username), std::move(password));
}

QCoro::Task<MyProfileResult> XtreamApiService::getMyProfileAt(QString baseUrl, QString username, QString password)
{
    MyProfileResult result;
    // Copies: nothing below reads the service after a wait.
    ApiClient &client = m_client;
    const std::chrono::milliseconds limit = m_timings.profileLimit;
    const DeviceInfoService *device = m_context.device;
    DeviceIdentity *identity = m_context.identity;
    // Stays empty without an identity; "device_id" is then passed on with an empty value.
    QString deviceId;
    if (identity)
        deviceId = co_await identity->deviceId();

    const QString unknown = QStringLiteral("Unknown");
    const QString url = withQuery(baseUrl, {{QStringLiteral("action"), QStringLiteral("my_profile")},
                                            {QStringLiteral("username"), username},
                                            {QStringLiteral("password"), password},
                                            {QStringLiteral("device_id"), deviceId},
                                            {QStringLiteral("os_name"), device ? device->osName() : unknown},
                                            {QStringLiteral("os_version"), device ? device->osVersion() : unknown},
                                            {QStringLiteral("hardware"), device ? device->hardware() : unknown}});

    const QStringList agents = profileUserAgents();
    // Started after the device id has been fetched, so that wait does not use up the limit.
    QElapsedTimer clock;
    clock.start();
    qsizetype refusals = 0;
    for (const QString &agent : agents) {
        // With a limit of 20000 ms and a first agent refused after 12000 ms, the second gets 8000
        // ms. At zero or below no request is sent and the time-out branch below runs.
        const auto remaining = limit - std::chrono::milliseconds(clock.elapsed());
        std::optional<Result<ApiResponse>> response;
        if (remaining > 0ms) {
            // Read by ApiClient when it builds the request just below.
            WorkingUserAgent::set(agent);
            response = co_await withinLimit(client.get(url, {}, ApiBody::json, profileBodyLimit), remaining);
        }
        // An empty optional means the time ran out, which ends the rotation with the status still
        // "failed". A request that failed in the client arrives as a failed Result inside the
        // optional and is handled further down.
        if (!response) {
            result.error = QStringLiteral("The server did not answer the profile request within %1 s")
                               .arg(double(limit.count()) / 1000.0);
            Log::warning(lcAccounts(),
                         QStringLiteral("--- DEBUG: LOGIN ERROR (UA: ") + agent + QStringLiteral(") ---"));
            Log::warning(lcAccounts(), result.error);
            co_return result;
        }
        const Result<QJsonObject> answer =
            *response ? profileAnswer(response->value()) : Result<QJsonObject>::failure(response->error());
        if (answer) {
            result.answer = answer.value();
            // A refusal in a 200 answer is final; no further agent is tried.
            if (refusesCredentials(result.answer)) {
                result.status = MyProfileResult::Status::credentialsRejected;
                result.error = QStringLiteral("The server refused the user name or password");
            } else {
                result.status = MyProfileResult::Status::answered;
                // Removes the message an earlier agent's failure left behind.
                result.error.clear();
            }
            co_return result;
        }
        // Overwritten by each failed attempt, so the caller gets the last one's error.
        result.error = answer.error();
        Log::warning(lcAccounts(),
                     QStringLiteral("--- DEBUG: LOGIN ERROR (UA: ") + agent + QStringLiteral(") ---"));
        Log::warning(lcAccounts(), result.error);
        const int status = *response ? response->value().statusCode : 0;
        // Three outcomes lead to the next agent: no response from the client, a 200 without a
        // usable object, and the statuses of callsForNextAgent.
        const bool clientFailed = !*response;
        const bool invalidAnswer = *response && status == 200;
        if (!clientFailed && !invalidAnswer && !callsForNextAgent(status))
            co_return result;
        if (status == 401 || status == 403)
            ++refusals;
        Log::info(lcAccounts(), QStringLiteral("Trying next User-Agent..."));
    }
    // With five agents, five answers of 401 or 403 mean refused credentials. Four of them and one
    // 405 give only four refusals, and the status stays "failed".
    if (refusals == agents.size())
        result.status = MyProfileResult::Status::credentialsRejected;
    co_return result;
}

// A refused sign-in returns no answer object even though the result holds one; the last field
// tells it apart from other failures.
QCoro::Task<ProfileAnswer> XtreamApiService::fetchProfile(QString serverUrl, QString username, QString password)
{
    const MyProfileResult result = co_await getMyProfileAt(playerApiUrl(serverUrl), std::move(username), std::move(password));
    co_return ProfileAnswer{result.ok() ? std::optional(result.answer) : std::nullopt, result.error,
                            result.status == MyProfileResult::Status::credentialsRejected};
}

/*
 * Signs accounts in and out and decides which saved user is current. An account lives as a record
 * in the users box, while the credentials store holds the active credentials and the current
 * user's id; login, activateUser and checkSession bring the two into line before they mark the
 * credentials ready. The box may close during a wait and the controller may go away, so these
 * coroutines test a QPointer and look the box up again. Device playlists from the backend become
 * records too and can be activated at once.
 */
#include "accounts/sessions/auth_controller.h"
#include "accounts/xtream/xtream_credentials.h"
#include "core/async/fire_and_forget.h"

#include "accounts/accounts_log.h"
#include "accounts/providers/native_secret.h"
#include "accounts/providers/provider_code_resolver.h"
#include "accounts/providers/provider_value_cipher.h"
#include "accounts/sessions/api_base_url.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/users/users_controller.h"
#include "accounts/xtream/xtream_profile.h"
#include "core/async/with_timeout.h"
#include "core/navigation/routes.h"
#include "core/net/api_client.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/users_box_opener.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {
const QString unknownDevice = QStringLiteral("unknown-device");

// Returns a copy of the first matching record, so the result doesn't depend on the box staying
// open.
std::optional<User> findByServerAndUsername(const RecordBox<UserAdapter> &users, const QString &serverUrl,
                                            const QString &username)
{
    for (const User &user : users.values()) {
        if (matchesServerAndUsername(user, serverUrl, username))
            return user;
    }
    return std::nullopt;
}

// The timer lives in the coroutine frame until the wait ends, and the event loop keeps running
// meanwhile, so callers must check their state again afterwards.
QCoro::Task<> pause(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

QString closedMessage()
{
    return QStringLiteral("the account controller was closed");
}
} // namespace

// Matches parts of the error text, case-sensitively, and the connection texts come first:
// "connection error 403" gives the unreachable message, not the refused one. A text that matches
// nothing gives the general failure message.
QString loginFailureMessage(const QString &error)
{
    if (error.contains(QLatin1String("SocketException")) || error.contains(QLatin1String("connection error"))
        || error.contains(QLatin1String("Failed host lookup")))
        return QString::fromUtf8(AuthController::unreachableMessage);
    if (error.contains(QLatin1String("401")) || error.contains(QLatin1String("403")))
        return QString::fromUtf8(AuthController::refusedMessage);
    return QString::fromUtf8(AuthController::failedMessage);
}

AuthController::AuthController(CredentialsStore credentials, BoxStore &boxes, AuthServices services, XtreamSession *xtream,
                               const ProviderCodeResolver *providers, AuthTiming timing, QObject *parent)
    : QObject(parent), m_credentials(std::move(credentials)), m_boxes(boxes), m_services(std::move(services)),
      m_xtream(xtream),
      m_providers(providers), m_timing(timing)
{
}

Box *AuthController::usersBox() const
{
    return m_boxes.box(QString::fromLatin1(usersBoxName));
}

// Tries the stored current user id first and falls back to the stored server address and user
// name. It returns true only after marking the credentials ready, and a closed box or a destroyed
// controller ends it with false.
QCoro::Task<bool> AuthController::checkSession()
{
    const QPointer self(this);
    const auto openUsersBox = [this]() -> Box * {
        Box *box = usersBox();
        if (!box)
            Log::warning(lcAccounts(),
                         QStringLiteral("[AuthController] checkSession: users_box is not open"));
        return box;
    };
    if (!openUsersBox())
        co_return false;
    const std::optional<qint64> currentId = co_await m_credentials.readCurrentUserId();
    if (!self)
        co_return false;
    // The box is looked up again after every wait: it may have been closed meanwhile.
    Box *box = openUsersBox();
    if (!box)
        co_return false;
    if (currentId) {
        if (const std::optional<User> current = RecordBox<UserAdapter>(box).get(*currentId)) {
            // A file account's url holds a path, not a server address, so checking it for a host
            // would wrongly reject the account.
            const bool needsServer = current->sourceType != SourceType::m3uFile && !current->url.isEmpty();
            const Result<void> checked = needsServer ? setApiBaseUrl(current->url) : Result<void>::success();
            if (checked) {
                m_services.credentialsReady.markCredentialsReady();
                co_return true;
            }
            Log::warning(lcAccounts(),
                         QStringLiteral("Error setting base URL in checkSession: ") + checked.error());
        }
    }

    // Reached when no id is stored, when the id has no record or when that record's address is
    // refused. The stored credentials then have to identify the account.
    const StoredCredentials stored = co_await m_credentials.readCredentials();
    if (!self || !stored.serverUrl || !stored.username)
        co_return false;
    // Runs before the lookup so that an account known only from the stored credentials already has
    // a record when the box is searched.
    co_await migrateLegacyAccount(stored.serverUrl, stored.username, stored.password);
    if (!self)
        co_return false;
    box = openUsersBox();
    if (!box)
        co_return false;

    const std::optional<User> match = findByServerAndUsername(RecordBox<UserAdapter>(box), *stored.serverUrl, *stored.username);
    if (!match) {
        // Credentials that match no record can't lead to a user id, so they are cleared and the
        // session counts as absent. Nothing after this wait touches the controller.
        co_await m_credentials.clearStoredCredentials();
        co_return false;
    }
    if (match->sourceType != SourceType::m3uFile) {
        if (const Result<void> checked = setApiBaseUrl(*stored.serverUrl); !checked) {
            Log::warning(lcAccounts(),
                         QStringLiteral("Error parsing saved URL in checkSession: ") + checked.error());
            co_return false;
        }
    }
    // Storing the id lets the next checkSession find the account directly, without going through
    // the credentials again.
    const Result<void> saved = co_await m_credentials.saveCurrentUserId(match->id);
    if (!self)
        co_return false;
    if (!saved) {
        Log::warning(lcAccounts(),
                     QStringLiteral("Error parsing saved URL in checkSession: ") + saved.error());
        co_return false;
    }
    m_services.credentialsReady.markCredentialsReady();
    co_return true;
}

// Creates a box record from stored credentials that have none, named after the user name. The mark
// is set when the record exists or was written; a closed box or a failed write leaves it unset, so
// a later checkSession tries again. Once it is set, an account that is missing from the box is not
// recreated from the credentials.
QCoro::Task<> AuthController::migrateLegacyAccount(std::optional<QString> serverUrl, std::optional<QString> username,
                                                   std::optional<QString> password)
{
    if (!serverUrl || !username || m_credentials.isLegacyAccountMigrated())
        co_return;
    Box *box = usersBox();
    if (!box) {
        Log::warning(lcAccounts(), QStringLiteral("Migration failed: users_box is not open"));
        co_return;
    }
    RecordBox<UserAdapter> users(box);
    if (!findByServerAndUsername(users, *serverUrl, *username)) {
        User user;
        // No co_await lies between choosing the id and the put below, so no other coroutine on
        // this thread can take the id in between.
        user.id = nextFreeUserId(users);
        Log::info(lcAccounts(), QStringLiteral("Generating safe ID for migration: %1").arg(user.id));
        user.name = *username;
        user.username = *username;
        user.password = password.value_or(QString());
        user.url = *serverUrl;
        if (!users.put(user.id, user)) {
            Log::warning(lcAccounts(), QStringLiteral("Migration failed: ") + box->lastError());
            co_return;
        }
        Log::info(lcAccounts(), QStringLiteral("Migrated legacy account: ") + user.name);
    }
    m_credentials.markLegacyAccountMigrated();
}

// Asks for the current address behind the user's provider code before activation. A timeout, a
// failed lookup or an unchanged address returns the user as it came, so activation goes on with
// the stored address instead of failing.
QCoro::Task<User> AuthController::withResolvedProvider(User user)
{
    if (!user.providerCode || user.providerCode->isEmpty() || !m_providers)
        co_return user;
    const QPointer self(this);
    // Two layers: the outer optional is empty when the time limit ran out, and the inner Result
    // says whether the resolver itself succeeded.
    const std::optional<Result<QString>> resolved =
        co_await Async::withTimeout(m_providers->resolve(*user.providerCode, {QStringLiteral("no answer")}), m_timing.providerResolution);
    if (!self)
        co_return user;
    if (!resolved) {
        Log::warning(lcAccounts(),
                     QStringLiteral("Failed to resolve provider code on activateUser: timed out"));
        co_return user;
    }
    if (!*resolved) {
        const bool decryption = resolved->error() == QStringLiteral("playlist_decryption_failed");
        Log::warning(lcAccounts(),
                     (decryption ? QStringLiteral("Decryption error for provider code URL: ")
                                 : QStringLiteral("Failed to resolve provider code on activateUser: ")) +
                         resolved->error());
        co_return user;
    }
    const QString address = resolved->value();
    // An empty answer must not overwrite a working address, and an equal one needs no write.
    if (address.isEmpty() || address == user.url)
        co_return user;
    Log::info(lcAccounts(), QStringLiteral("Provider code URL updated from backend: ") + address);
    User updated = user;
    updated.url = address;
    Box *box = usersBox();
    // The new address is returned only once it is in the box. If the write fails, the old user is
    // activated, so the credentials store and the record don't end up with different addresses.
    if (!box || !RecordBox<UserAdapter>(box).put(updated.id, updated)) {
        Log::warning(lcAccounts(),
                     QStringLiteral(
                         "Decryption error for provider code URL: the updated account could not be stored"));
        co_return user;
    }
    co_return updated;
}

// Makes a saved user current. The address is settled and checked before anything goes to the
// credentials store, then the credentials and the id are written in that order. Each failure
// returns early, so the credentials are marked ready only after both writes succeeded.
QCoro::Task<Result<void>> AuthController::activateUser(User user)
{
    const QPointer self(this);
    // The provider step may replace the address, so everything below uses active and not the user
    // passed in, which has been moved from.
    const User active = co_await withResolvedProvider(std::move(user));
    if (!self)
        co_return Result<void>::failure(closedMessage());
    if (active.sourceType != SourceType::m3uFile) {
        if (Result<void> checked = setApiBaseUrl(active.url); !checked)
            co_return checked;
    }
    const Result<void> credentials =
        co_await m_credentials.saveCredentials(active.url, active.username, active.password, active.name);
    if (!self)
        co_return Result<void>::failure(closedMessage());
    if (!credentials)
        co_return Result<void>::failure(QStringLiteral("Storage write error: ") + credentials.error());
    const Result<void> currentId = co_await m_credentials.saveCurrentUserId(active.id);
    if (!self)
        co_return Result<void>::failure(closedMessage());
    if (!currentId)
        co_return Result<void>::failure(QStringLiteral("Storage write error: ") + currentId.error());
    // The session is optional. It is reset only after both writes, so a failed activation doesn't
    // reach it.
    if (m_xtream)
        m_xtream->resetCredentials();
    m_services.credentialsReady.markCredentialsReady();
    co_return Result<void>::success();
}

// Checks the address, asks the server for the profile, stores the credentials, finds or creates
// the account record and finally stores its id. Every failure while the controller lives sets an
// error message and ends the loading state; if the controller is destroyed during a wait, the
// result is false and no member is touched.
QCoro::Task<bool> AuthController::login(QString serverUrl, QString username, QString password, QString playlistName,
                                        bool isProtected, std::optional<QString> providerCode)
{
    const QPointer self(this);
    setLoading(true);
    setErrorMessage(QString());
    // Captures this, so it may be called after a wait only once self has been tested. It returns
    // false so that a failing step can report and leave in one statement.
    const auto fail = [this](const QString &error) {
        setErrorMessage(loginFailureMessage(error));
        setLoading(false);
        return false;
    };
    if (const Result<void> checked = setApiBaseUrl(serverUrl); !checked)
        co_return fail(checked.error());

    // Asked before anything is stored, so refused credentials leave the saved state untouched.
    ProfileAnswer answer;
    if (m_xtream) {
        answer = co_await m_xtream->fetchProfile(serverUrl, username, password);
        if (!self)
            co_return false;
    }
    // Only an explicit refusal stops the login here. Another failure of the profile request is
    // merely logged near the end, because the profile is optional.
    if (answer.credentialsRefused) {
        setErrorMessage(QString::fromUtf8(refusedMessage));
        setLoading(false);
        co_return false;
    }

    // Tested before the credentials are written, so a box that is already closed doesn't leave
    // credentials without an account.
    if (!usersBox())
        co_return fail(QStringLiteral("users_box is not open"));
    const Result<void> credentials = co_await m_credentials.saveCredentials(serverUrl, username, password, playlistName);
    if (!self)
        co_return false;
    if (!credentials)
        co_return fail(QStringLiteral("Storage write error: ") + credentials.error());
    if (m_xtream)
        m_xtream->resetCredentials();

    Box *box = usersBox();
    if (!box)
        co_return fail(QStringLiteral("users_box is not open"));
    RecordBox<UserAdapter> users(box);
    User saved;
    if (const std::optional<User> found = findByServerAndUsername(users, serverUrl, username)) {
        saved = *found;
        // A known account is written again only when a provider code is given or its protection
        // changes. Logging in to an unprotected account without a code and without protection
        // causes no write.
        if (providerCode || isProtected != found->isProtected) {
            saved = copyUserWithProtection(*found, isProtected, providerCode);
            if (!users.put(saved.id, saved))
                co_return fail(box->lastError());
        }
    } else {
        saved.id = nextFreeUserId(users);
        saved.name = playlistName;
        saved.username = username;
        saved.password = password;
        saved.url = serverUrl;
        saved.isProtected = isProtected;
        saved.providerCode = providerCode;
        if (!users.put(saved.id, saved))
            co_return fail(box->lastError());
    }
    // The id is stored after the record, so a stored id refers to an account that the box has
    // accepted.
    const Result<void> currentId = co_await m_credentials.saveCurrentUserId(saved.id);
    if (!self)
        co_return false;
    if (!currentId)
        co_return fail(QStringLiteral("Storage write error: ") + currentId.error());

    // The profile is used only for this log entry, so a missing one doesn't undo the login.
    if (answer.profile)
        Log::info(lcAccounts(),
                  QStringLiteral("User info: ") +
                      QString::fromUtf8(
                          QJsonDocument(withoutPasswords(*answer.profile)).toJson(QJsonDocument::Compact)));
    else
        Log::info(lcAccounts(), QStringLiteral("my_profile call failed (optional): ") + answer.error);
    m_services.credentialsReady.markCredentialsReady();
    setLoading(false);
    co_return true;
}

QCoro::Task<> AuthController::logout()
{
    // Readiness is withdrawn before the wait, so nobody sees the credentials marked ready while
    // they are being cleared.
    m_services.credentialsReady.resetCredentialsReady();
    co_await m_credentials.clearStoredCredentials();
    Q_EMIT navigateRequested(QString::fromLatin1(Routes::login));
}

// Asks the server again with the stored credentials. A missing user name or session gives an empty
// result without an error message; a missing address or password is sent as an empty text, and a
// failed request also sets the error message.
QCoro::Task<std::optional<QJsonObject>> AuthController::refreshAccountProfile()
{
    const QPointer self(this);
    const StoredCredentials stored = co_await m_credentials.readCredentials();
    if (!self || !stored.username || !m_xtream)
        co_return std::nullopt;
    const ProfileAnswer answer =
        co_await m_xtream->fetchProfile(stored.serverUrl.value_or(QString()), *stored.username, stored.password.value_or(QString()));
    if (!self)
        co_return std::nullopt;
    if (!answer.profile) {
        Log::warning(lcAccounts(), QStringLiteral("Failed to get profile info: ") + answer.error);
        setErrorMessage(QString::fromUtf8(profileFailedMessage));
    }
    co_return answer.profile;
}

// Passes on only the number of added accounts; a caller that needs to tell a failure from an
// answer with nothing new must use fetchWebPlaylists.
QCoro::Task<int> AuthController::syncWebPlaylists(QString deviceId)
{
    co_return (co_await fetchWebPlaylists(std::move(deviceId))).added;
}

// Fetches the device's playlists and stores the new ones one at a time. The result always carries
// the number added so far, even with an error, because accounts stored before a failure stay in
// the box.
QCoro::Task<WebPlaylistSync> AuthController::fetchWebPlaylists(QString deviceId)
{
    // Every device whose id lookup failed shares this id: its playlists would be somebody else's.
    if (deviceId.isEmpty() || deviceId == unknownDevice) {
        Log::info(lcAccounts(),
                  QStringLiteral("[AuthController] no device id, device playlists not fetched"));
        co_return WebPlaylistSync{0, QStringLiteral("no device id")};
    }
    const QPointer self(this);
    ApiClient &client = m_services.client;
    QUrl url = client.backend().baseUrl();
    // The id is encoded and set in strict mode so that it stays one path segment: "a/b" becomes
    // "a%2Fb". The default decoded mode would encode the percent sign again and send "a%252Fb".
    url.setPath(url.path() + QStringLiteral("/api/device/") + QString::fromLatin1(QUrl::toPercentEncoding(deviceId))
                    + QStringLiteral("/playlists"),
                QUrl::StrictMode);
    const Result<ApiResponse> response = co_await client.get(url.toString(QUrl::FullyEncoded));
    if (!self)
        co_return WebPlaylistSync{0, QStringLiteral("cancelled")};
    if (!response) {
        Log::warning(lcAccounts(), QStringLiteral("syncWebPlaylists failed: ") + response.error());
        co_return WebPlaylistSync{0, response.error()};
    }
    if (response.value().statusCode != 200)
        co_return WebPlaylistSync{0, QStringLiteral("status %1").arg(response.value().statusCode)};
    const QJsonValue json = response.value().json;
    if (!json.isObject()) {
        Log::warning(lcAccounts(), QStringLiteral("syncWebPlaylists failed: the answer is not an object"));
        co_return WebPlaylistSync{0, QStringLiteral("the answer is not an object")};
    }
    const QJsonObject answer = json.toObject();
    if (!answer.value(QStringLiteral("success")).toBool())
        co_return WebPlaylistSync{0, QStringLiteral("the backend refused the sync")};
    const QJsonValue playlists = answer.value(QStringLiteral("playlists"));
    // A missing or null list is accepted: toArray() then gives an empty array, and the sync ends
    // with 0 added and no error.
    if (!playlists.isUndefined() && !playlists.isNull() && !playlists.isArray()) {
        Log::warning(lcAccounts(), QStringLiteral("syncWebPlaylists failed: playlists is not a list"));
        co_return WebPlaylistSync{0, QStringLiteral("playlists is not a list")};
    }
    const auto openUsersBox = [this]() -> Box * {
        Box *box = usersBox();
        if (!box)
            Log::warning(lcAccounts(), QStringLiteral("syncWebPlaylists failed: users_box is not open"));
        return box;
    };
    if (!openUsersBox())
        co_return WebPlaylistSync{0, QStringLiteral("users_box is not open")};
    // Loaded once for all entries. A failure doesn't end the sync here; it makes an entry
    // unreadable only when that entry has a non-empty field to decrypt.
    const Result<QString> secret = loadNativeSecretKey();
    int added = 0;
    for (const QJsonValue &value : playlists.toArray()) {
        const QJsonObject entry = value.toObject();
        // An entry that is not an object becomes an empty one and fails this test as well. Unlike
        // an unreadable field, a missing name ends the whole sync.
        if (!entry.value(QStringLiteral("name")).isString()) {
            Log::warning(lcAccounts(), QStringLiteral("syncWebPlaylists failed: a playlist has no name"));
            co_return WebPlaylistSync{added, QStringLiteral("a playlist has no name")};
        }
        const QString name = entry.value(QStringLiteral("name")).toString();
        QStringList plain;
        bool readable = true;
        // The order matters: the values are read below by position, 0 for the address, 1 for the
        // user name and 2 for the password. An absent field therefore still adds an empty text to
        // keep the positions.
        for (const char *field : {"server_url", "username", "password"}) {
            const QString encrypted = entry.value(QLatin1String(field)).toString();
            if (encrypted.isEmpty()) {
                plain.append(QString());
                continue;
            }
            const Result<QString> decrypted = secret ? decryptProviderValue(encrypted, deviceId, secret.value())
                                                     : Result<QString>::failure(secret.error());
            if (!decrypted) {
                Log::warning(lcAccounts(), QStringLiteral("Decryption error for %1 %2: %3")
                                               .arg(QLatin1String(field), name, decrypted.error()));
                readable = false;
                break;
            }
            // Removes every double quote, wherever it stands, so a decrypted "demo" in quotes is
            // stored as plain demo.
            plain.append(QString(decrypted.value()).remove(QLatin1Char('"')));
        }
        if (!readable)
            continue;
        // Looked up for each entry, because the previous round may have waited in pause or
        // activateUser.
        Box *box = openUsersBox();
        if (!box)
            co_return WebPlaylistSync{added, QStringLiteral("users_box is not open")};
        // The records are read anew each round, so an account added earlier from this same answer
        // also takes part in the comparison.
        const QList<User> saved = RecordBox<UserAdapter>(box).values();
        if (std::any_of(saved.begin(), saved.end(),
                        [&](const User &user) { return isSameWebPlaylist(user, name, plain.at(0), plain.at(1)); })) {
            Log::info(lcAccounts(), QStringLiteral("Skipped existing playlist: ") + name);
            continue;
        }
        co_await pause(std::chrono::milliseconds(1));
        if (!self)
            co_return WebPlaylistSync{added, QStringLiteral("cancelled")};
        box = openUsersBox();
        if (!box)
            co_return WebPlaylistSync{added, QStringLiteral("users_box is not open")};
        RecordBox<UserAdapter> users(box);
        User user;
        // The id is chosen after the pause and used without another wait, so an account added
        // during the pause is taken into account.
        user.id = nextFreeUserId(users);
        user.name = name;
        user.url = plain.at(0);
        user.username = plain.at(1);
        user.password = plain.at(2);
        // Protection makes editValues leave the address, user name and password out of the edit
        // form.
        user.isProtected = true;
        if (!users.put(user.id, user)) {
            Log::warning(lcAccounts(), QStringLiteral("syncWebPlaylists failed: ") + box->lastError());
            co_return WebPlaylistSync{added, box->lastError()};
        }
        ++added;
        Log::info(lcAccounts(), QStringLiteral("Added new playlist from web: ") + name);
        // The route is read after each added account because an earlier activation may have led to
        // another page. An empty route counts as the splash. On other pages than the splash and
        // the register form the playlist is only stored, and the current user stays as it is.
        const QString route = m_services.currentRoute.currentRouteName().toLower();
        const bool onSplash = route.isEmpty() || route == QLatin1String(Routes::start) || route.contains(QLatin1String("splash"));
        if (onSplash || route.contains(QLatin1String("register"))) {
            Log::info(lcAccounts(),
                      QStringLiteral("Auto-activating web playlist and navigating to DashboardScreen: ") +
                          name);
            const Result<void> activated = co_await activateUser(user);
            if (!self)
                co_return WebPlaylistSync{added, QStringLiteral("cancelled")};
            // The account is already in the box and counted, so a failed activation ends the sync
            // but doesn't take the account back.
            if (!activated) {
                Log::warning(lcAccounts(), QStringLiteral("syncWebPlaylists failed: ") + activated.error());
                co_return WebPlaylistSync{added, activated.error()};
            }
            // The splash opens its first page itself, once, and only after its disclaimer is agreed to.
            if (!onSplash)
                Q_EMIT navigateRequested(QString::fromLatin1(Routes::dashboard));
        }
    }
    co_return WebPlaylistSync{added, {}};
}

// Runs the login form's attempt from start to end. An address without a scheme, such as
// "host:8080", is reported before login is called, so the loading state and the error property
// don't change; an empty address passes this test.
QCoro::Task<> AuthController::runXtreamLogin(QString serverUrl, QString username, QString password, QString playlistName)
{
    const QString server = cleanXtreamServerUrl(serverUrl);
    if (!server.isEmpty() && !server.startsWith(QLatin1String("http://")) && !server.startsWith(QLatin1String("https://"))) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Server URL must start with http:// or https://")));
        co_return;
    }
    const QPointer self(this);
    const bool signedIn = co_await login(server, username.trimmed(), password.trimmed(), playlistName.trimmed());
    if (!self)
        co_return;
    if (signedIn)
        Q_EMIT navigateRequested(QString::fromLatin1(Routes::dashboard));
    else
        Q_EMIT showMessage(UiMessage{QString(), m_errorMessage});
}

void AuthController::submitXtreamLogin(const QString &serverUrl, const QString &username, const QString &password,
                                       const QString &playlistName)
{
    // The coroutine takes its arguments by value, so it keeps its own copies after the caller's
    // strings are gone.
    Async::fireAndForget(runXtreamLogin(serverUrl, username, password, playlistName));
}

// Resolves the code to a server address and then logs in there as a protected account that keeps
// the code, which lets withResolvedProvider refresh the address on later activations. An empty
// code or a missing resolver is reported before any state changes.
QCoro::Task<bool> AuthController::providerCodeLogin(QString playlistName, QString providerCode, QString username,
                                                   QString password)
{
    const QString code = providerCode.trimmed();
    if (code.isEmpty()) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Please enter a Provider Code")));
        co_return false;
    }
    if (!m_providers) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Provider codes are not available")));
        co_return false;
    }
    const QPointer self(this);
    setResolvingCode(true);
    const Result<QString> server =
        co_await m_providers->resolve(code, {QStringLiteral("Failed to resolve code. Check network or code validity.")});
    if (!self)
        co_return false;
    // Cleared before the result is examined, so a failed lookup ends the resolving state too. From
    // here on login's own loading state shows the progress.
    setResolvingCode(false);
    if (!server) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), displayedFailure(server.error())));
        co_return false;
    }
    const bool signedIn =
        co_await login(server.value(), username.trimmed(), password.trimmed(), playlistName.trimmed(), true, code);
    if (!self)
        co_return false;
    if (signedIn)
        Q_EMIT navigateRequested(QString::fromLatin1(Routes::dashboard));
    else
        Q_EMIT showMessage(UiMessage{QString(), m_errorMessage});
    co_return signedIn;
}

void AuthController::submitProviderCodeLogin(const QString &playlistName, const QString &providerCode, const QString &username,
                                             const QString &password)
{
    Async::fireAndForget(providerCodeLogin(playlistName, providerCode, username, password));
}

void AuthController::setResolvingCode(bool resolving)
{
    if (m_isResolvingCode == resolving)
        return;
    m_isResolvingCode = resolving;
    Q_EMIT isResolvingCodeChanged();
}

void AuthController::logoutAction()
{
    // The controller is passed as a parameter because the lambda object is gone after this
    // statement, while parameters live on in the coroutine frame. Quitting waits until logout has
    // finished clearing the credentials.
    Async::fireAndForget([](AuthController *self) -> QCoro::Task<> {
        co_await self->logout();
        QCoreApplication::quit();
    }(this));
}

void AuthController::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

// An unchanged text gives no signal. Since login empties the message first, the same failure twice
// in a row is still announced twice.
void AuthController::setErrorMessage(const QString &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

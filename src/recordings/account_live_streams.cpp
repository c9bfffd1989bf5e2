/*
 * Finds the live stream address of a channel in two steps. sourceOf() resolves the signed-in
 * account and the stream format into a small source record without credentials; addressOf() later
 * turns that record into a URL, reading the account from the users box at that moment. Both go
 * through the same account lookup and report the same failure text.
 */
#include "recordings/account_live_streams.h"

#include "accounts/sessions/credentials_store.h"
#include "accounts/streams/stream_urls.h"
#include "accounts/user_adapter.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"

namespace {
const QString noLiveAddress = QStringLiteral("Credentials not fully loaded");

// Gives nullopt in three cases: the users box is not available, it has no record under this id, or
// the account is of another source type.
std::optional<User> xtreamAccount(const BoxStore &boxes, qint64 accountId)
{
    Box *users = boxes.box(QString::fromLatin1(usersBoxName));
    std::optional<User> user = users ? RecordBox<UserAdapter>(users).get(accountId) : std::nullopt;
    if (!user || user->sourceType != SourceType::xtreamCodes)
        return std::nullopt;
    return user;
}
} // namespace

AccountLiveStreams::AccountLiveStreams(const SecureStorageService &secure, Preferences &preferences, const BoxStore &boxes)
    : m_secure(secure), m_preferences(preferences), m_boxes(boxes)
{
}

QCoro::Task<Result<LiveStreamSource>> AccountLiveStreams::sourceOf(qint64 streamId)
{
    // The temporary CredentialsStore lives until the end of the full expression, so it outlasts
    // the await. This object must outlive the task too, as its members are used after each
    // suspension.
    const std::optional<qint64> accountId = co_await CredentialsStore(m_secure, m_preferences).readCurrentUserId();
    if (!accountId || !xtreamAccount(m_boxes, *accountId))
        co_return Result<LiveStreamSource>::failure(noLiveAddress);
    const std::optional<QString> format = co_await m_secure.read(SecureKeys::streamFormat);
    // Only the exact text "HLS" selects m3u8; an absent setting compares unequal and gives ts,
    // like any other value.
    const QString extension = format == QLatin1String("HLS") ? QStringLiteral("m3u8") : QStringLiteral("ts");
    co_return Result<LiveStreamSource>::success(LiveStreamSource{*accountId, streamId, extension});
}

Result<QString> AccountLiveStreams::addressOf(const LiveStreamSource &source) const
{
    // Looked up anew on each call, so a changed server or password applies to a source made
    // earlier.
    const std::optional<User> user = xtreamAccount(m_boxes, source.accountId);
    // A missing account takes the same path as incomplete credentials: default ones are built and
    // left to isComplete() to refuse.
    const XtreamCredentials credentials = user ? XtreamCredentials{cleanXtreamServerUrl(user->url), user->username, user->password, user->name}
                                               : XtreamCredentials{};
    if (!credentials.isComplete())
        return Result<QString>::failure(noLiveAddress);
    // Maps the extension back to the format name that liveStreamUrl() takes. The source keeps the
    // choice made in sourceOf(), so changing the stored setting later does not alter its address.
    const std::optional<QString> format = source.extension == QLatin1String("m3u8") ? std::optional(QStringLiteral("HLS")) : std::nullopt;
    return Result<QString>::success(liveStreamUrl(credentials, source.streamId, format));
}

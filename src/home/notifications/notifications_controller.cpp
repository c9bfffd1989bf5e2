/*
 * Keeps the fetched notifications and works out how many are unread by comparing their ids with
 * the read ids stored in the preferences. onInit starts fetchNotifications, which replaces the
 * list and then recounts; the methods that mark notifications as read write the stored ids first
 * and then update the count. The read ids are not cached: each use parses the stored JSON again.
 * Changes to the count go through setUnreadCount, which keeps its range and emits the signal.
 */
#include "home/notifications/notifications_controller.h"

#include "core/async/fire_and_forget.h"
#include "core/storage/preferences.h"
#include "home/home_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>

using namespace std::chrono_literals;

NotificationsController::NotificationsController(BackendConfig backend, QString currentVersion, Preferences &preferences,
                                                 QObject *parent)
    : QObject(parent),
      m_client(std::move(backend), ApiTimeouts{.connect = 10s}),
      m_currentVersion(std::move(currentVersion)),
      m_preferences(preferences)
{
}

QVariantList NotificationsController::notificationMaps() const
{
    QVariantList maps;
    maps.reserve(m_notifications.size());
    for (const AppNotification &notification : m_notifications)
        maps.append(notification.toMap());
    return maps;
}

void NotificationsController::onInit()
{
    Async::fireAndForget(fetchNotifications());
}

// Each failing path returns before m_notifications is assigned, so an unsuccessful fetch leaves
// the earlier list and count in place.
QCoro::Task<> NotificationsController::fetchNotifications()
{
    // The controller may be destroyed during the request; self is tested before any member is
    // touched again.
    const QPointer self(this);
    QUrl url = m_client.backend().baseUrl();
    url.setPath(url.path() + QStringLiteral("/api/player/notifications"));
    QVariantMap query;
    query.insert(QStringLiteral("current_version"), m_currentVersion);
    const Result<ApiResponse> response = co_await m_client.get(url.toString(), query);
    if (!self)
        co_return;
    if (!response) {
        Log::warning(lcHome(), QStringLiteral("Error fetching notifications: ") + response.error());
        co_return;
    }
    const QJsonObject answer = response.value().json.toObject();
    // The comparison is strict: "success" must be the JSON value true, so 1 or the text "true" is
    // turned away. An answer that is no JSON object becomes an empty one and ends here as well.
    if (response.value().statusCode != 200 || answer.value(QStringLiteral("success")) != QJsonValue(true))
        co_return;
    Result<QList<AppNotification>> decoded = decodeNotifications(answer);
    if (!decoded) {
        Log::warning(lcHome(), QStringLiteral("Error fetching notifications: ") + decoded.error());
        co_return;
    }
    m_notifications = std::move(decoded).value();
    Q_EMIT notificationsChanged();
    // Runs after the new list is in place, so a handler of notificationsChanged still sees the
    // previous unread count.
    countUnread();
}

// Counts notifications, not distinct ids: with the listed ids 1, 2, 2 and only 1 stored as read,
// the count is 2.
void NotificationsController::countUnread()
{
    const QStringList read = readNotificationIds();
    setUnreadCount(std::count_if(m_notifications.begin(), m_notifications.end(),
                                 [&read](const AppNotification &notification) { return !read.contains(notification.id); }));
}

void NotificationsController::markAsRead(const QString &id)
{
    QStringList read = readNotificationIds();
    if (read.contains(id))
        return;
    read.append(id);
    // Must come before countUnread, which reads the ids back from the preferences.
    saveReadNotificationIds(read);
    // Counted again rather than lowered by one: notifications that share an id are read together.
    countUnread();
}

void NotificationsController::markAllAsRead()
{
    QStringList ids;
    for (const AppNotification &notification : m_notifications)
        ids.append(notification.id);
    // Ids that are no longer listed drop out of the store: with 1, 2 stored and 2, 3 listed, 2, 3
    // remain.
    saveReadNotificationIds(ids);
    setUnreadCount(0);
}

void NotificationsController::openNotification(int index)
{
    if (index < 0 || index >= m_notifications.size())
        return;
    // A copy, not a reference: markAsRead emits signals, and a handler that replaced the list
    // would leave a reference dangling before isUpdate is asked.
    const AppNotification notification = m_notifications.at(index);
    if (!readNotificationIds().contains(notification.id))
        markAsRead(notification.id);
    if (notification.isUpdate())
        Q_EMIT updateCheckRequested();
}

QStringList NotificationsController::readNotificationIds() const
{
    const std::optional<QString> stored = m_preferences.getString(QString::fromLatin1(readIdsKey));
    if (!stored)
        return {};
    QStringList ids;
    // Text that does not parse gives a null document whose array is empty, so it reads as no ids;
    // elements that are not text are skipped.
    for (const QJsonValue &id : QJsonDocument::fromJson(stored->toUtf8()).array()) {
        if (id.isString())
            ids.append(id.toString());
    }
    return ids;
}

void NotificationsController::saveReadNotificationIds(const QStringList &ids)
{
    // Stored as a compact JSON array of texts such as ["1","2"], the form readNotificationIds
    // expects.
    m_preferences.setString(QString::fromLatin1(readIdsKey),
                            QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)));
    Q_EMIT readIdsChanged();
}

void NotificationsController::setUnreadCount(qsizetype count)
{
    // Clamped as qsizetype before the narrowing to int, and before the comparison: a change from
    // 1200 to 1100 is 999 both times and emits nothing.
    const int clamped = int(std::clamp<qsizetype>(count, 0, maxUnread));
    if (clamped == m_unreadCount)
        return;
    m_unreadCount = clamped;
    Q_EMIT unreadCountChanged();
}

#pragma once

#include "core/net/api_client.h"
#include "core/qml/qml_singleton.h"
#include "home/notifications/app_notification.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>

class Preferences;

/**
 * @brief The backend service's notifications: fetched once when the controller starts, with the
 * count of those not read yet. Which ones were read is kept on this device under the preferences
 * key "read_notifications", shared by every account. UI thread only.
 */
class NotificationsController : public QObject
{
    Q_OBJECT
    /** @brief The notifications as maps under their JSON member names, in the order of the answer. */
    Q_PROPERTY(QVariantList notifications READ notificationMaps NOTIFY notificationsChanged)
    /** @brief 0 to 999. */
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY unreadCountChanged)

public:
    static constexpr int maxUnread = 999;
    static constexpr auto readIdsKey = "read_notifications";

    /** @p preferences must outlive the controller. */
    NotificationsController(BackendConfig backend, QString currentVersion, Preferences &preferences, QObject *parent = nullptr);

    const QList<AppNotification> &notifications() const { return m_notifications; }
    QVariantList notificationMaps() const;
    int unreadCount() const { return m_unreadCount; }

    /** @brief The start-up hook: fetches the list once, without waiting. */
    void onInit();
    QCoro::Task<> fetchNotifications();
    void countUnread();
    void markAsRead(const QString &id);
    /** @brief The listed ids replace the stored ones; nothing is unread after. */
    Q_INVOKABLE void markAllAsRead();
    /** @brief A tap on a notification: an unread one is marked read, an update notice asks for the update check. */
    Q_INVOKABLE void openNotification(int index);

    /** @brief The stored read ids; none when nothing is stored or it does not read. */
    Q_INVOKABLE QStringList readNotificationIds() const;
    void saveReadNotificationIds(const QStringList &ids);

Q_SIGNALS:
    void notificationsChanged();
    void unreadCountChanged();
    /** @brief The stored read ids changed. */
    void readIdsChanged();
    /** @brief An update notice was opened; the composition root runs one update check. */
    void updateCheckRequested();

private:
    void setUnreadCount(qsizetype count);

    ApiClient m_client;
    QString m_currentVersion;
    Preferences &m_preferences;
    QList<AppNotification> m_notifications;
    int m_unreadCount{0};
};

ZELTO_QML_SINGLETON(NotificationsController)

/*
 * Holds the device id for the account section and handles its copy and sign-out actions.
 * readDeviceId fills m_deviceId, and until it has done so copyDeviceId does nothing. Messages and
 * page changes leave as signals, so the object needs no knowledge of the pages that act on them.
 */
#include "home/settings/account_settings.h"

#include "accounts/sessions/credentials_store.h"
#include "core/async/fire_and_forget.h"
#include "core/async/with_timeout.h"
#include "core/navigation/routes.h"
#include "core/device/device_id_source.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

AccountSettings::AccountSettings(const CredentialsStore &credentials, DeviceIdSource *deviceIds,
                                 std::chrono::milliseconds deviceIdLimit, QObject *parent)
    : QObject(parent), m_credentials(credentials), m_deviceIds(deviceIds), m_deviceIdLimit(deviceIdLimit)
{
}

QCoro::Task<> AccountSettings::readDeviceId()
{
    // Only a non-empty id stops further reads: after a timeout m_deviceId is still empty, so the
    // next call asks again.
    if (!m_deviceId.isEmpty() || !m_deviceIds)
        co_return;
    const QPointer self(this);
    const std::optional<QString> id = co_await Async::withTimeout(m_deviceIds->deviceId(), m_deviceIdLimit);
    // self is tested first because the object may be gone by the time the wait ends.
    if (self && id)
        m_deviceId = *id;
}

void AccountSettings::copyDeviceId()
{
    // Also turns away an id that is literally "N/A", the text shown in place of an unknown one.
    if (!deviceIdKnown())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_deviceId);
    Q_EMIT showMessage(UiMessage{QStringLiteral("Copied"), QStringLiteral("device_id_copied"),
                                 UiMessage::Kind::info, std::chrono::seconds(2)});
}

void AccountSettings::logout()
{
    // The sign-in page takes the settings page's place at once; the dashboard stays below it.
    Async::fireAndForget(m_credentials.clearStoredCredentials());
    Q_EMIT routeReplaceRequested(QString::fromLatin1(Routes::login), {});
}

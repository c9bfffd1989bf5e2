#pragma once

#include "cast/renderer_position_poller.h"
#include "cast/upnp_device_description.h"
#include "core/result.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <chrono>

class UpnpHttp;

/** @brief One discovered renderer: its description, when it was last heard of, and its poller. UI thread only. */
class DlnaRenderer : public QObject
{
    Q_OBJECT

public:
    DlnaRenderer(UpnpDeviceDescription description, UpnpHttp *http, QDateTime seen,
                 std::chrono::milliseconds pollInterval, QObject *parent = nullptr);

    const UpnpDeviceDescription &description() const { return m_description; }
    QDateTime lastSeen() const { return m_lastSeen; }
    void setLastSeen(QDateTime seen) { m_lastSeen = std::move(seen); }
    RendererPositionPoller *poller() { return &m_poller; }

    /** @brief The first service whose id holds @p service (exact case), joined to URLBase with one "/". */
    Result<QString> controlUrlFor(const QString &service) const;
    /** @brief POSTs the body to the service of the action; any status but 200 fails. */
    QCoro::Task<Result<QString>> sendSoapAction(QString action, QByteArray body);
    QCoro::Task<Result<QString>> getPositionInfo();
    /** @brief @p level is 0 to 100. */
    QCoro::Task<Result<QString>> setVolume(int level);

private:
    UpnpDeviceDescription m_description;
    UpnpHttp *m_http{nullptr};
    QDateTime m_lastSeen;
    RendererPositionPoller m_poller;
};

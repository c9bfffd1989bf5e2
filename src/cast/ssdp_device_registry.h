#pragma once

#include "cast/dlna_renderer.h"

#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class UpnpHttp;

/**
 * @brief The renderers of one discovery run in the order they were found, keyed by URLBase. Every
 * answer is outside input: its description must come over http from the host that sent it, and
 * stay on that host. UI thread only.
 */
class SsdpDeviceRegistry : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    using Renderers = QList<std::shared_ptr<DlnaRenderer>>;

    static constexpr qint64 maxDescriptionBytes = 256 * 1024;

    SsdpDeviceRegistry(UpnpHttp *http, Clock clock, std::chrono::milliseconds pollInterval, QObject *parent = nullptr);

    /** @brief Handles one datagram from @p sender; runs on without being awaited. */
    void onMessage(const QString &text, const QHostAddress &sender);
    /** @brief Drops the renderers not heard of for more than 120 s. */
    void prune(const QDateTime &now);
    /** @brief No change is reported after this. */
    void close() { m_closed = true; }

    const Renderers &renderers() const { return m_renderers; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> handle(QString location, QHostAddress sender);
    QCoro::Task<std::optional<UpnpDeviceDescription>> fetchDeviceDescription(QString location, QHostAddress sender);

    UpnpHttp *m_http{nullptr};
    Clock m_clock;
    std::chrono::milliseconds m_pollInterval;
    Renderers m_renderers;
    QDateTime m_lastEmission;
    bool m_closed{false};
};

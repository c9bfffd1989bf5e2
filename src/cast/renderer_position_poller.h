#pragma once

#include "cast/position_info.h"

#include <QObject>
#include <QTimer>

#include <chrono>

class DlnaRenderer;

/** @brief Asks its renderer where it is, once per interval after the previous answer. UI thread only. */
class RendererPositionPoller : public QObject
{
    Q_OBJECT

public:
    RendererPositionPoller(DlnaRenderer *renderer, std::chrono::milliseconds interval, QObject *parent = nullptr);

    /** @brief Polls at once; does nothing while running. */
    void start();
    /** @brief A poll in flight then ends without output. */
    void stop();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void positionInfo(const PositionInfo &info);

private:
    void poll();

    DlnaRenderer *m_renderer{nullptr};
    QTimer m_timer;
    bool m_running{false};
    /** @brief Counts starts and stops, so that an answer for an earlier run is dropped. */
    quint64 m_run{0};
};

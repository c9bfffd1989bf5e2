/*
 * Asks a renderer for its position repeatedly while running. poll() sends one request, and only
 * the handling of its reply restarts the single-shot timer, so requests within a run never
 * overlap. m_run changes at each start and stop, which lets a late reply from an earlier run be
 * dropped.
 */
#include "cast/renderer_position_poller.h"

#include "cast/cast_log.h"
#include "cast/dlna_renderer.h"
#include "core/async/fire_and_forget.h"

#include <QPointer>

RendererPositionPoller::RendererPositionPoller(DlnaRenderer *renderer, std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent), m_renderer(renderer)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &RendererPositionPoller::poll);
}

void RendererPositionPoller::start()
{
    if (m_running)
        return;
    m_running = true;
    ++m_run;
    poll();
}

void RendererPositionPoller::stop()
{
    if (!m_running)
        return;
    m_running = false;
    ++m_run;
    m_timer.stop();
}

void RendererPositionPoller::poll()
{
    if (!m_running)
        return;
    // Passed as parameters, not captured: they live in the coroutine's frame, while captures would
    // die with the temporary lambda.
    Async::fireAndForget([](QPointer<RendererPositionPoller> self, quint64 run) -> QCoro::Task<> {
        const Result<QString> reply = co_await self->m_renderer->getPositionInfo();
        if (!self || !self->m_running || self->m_run != run)
            co_return;
        const Result<PositionInfo> info = reply ? PositionInfo::parse(reply.value()) : Result<PositionInfo>::failure(reply.error());
        if (info)
            Q_EMIT self->positionInfo(info.value());
        else
            Log::warning(lcCast(), info.error() + QStringLiteral(". Will try again after 2 seconds."));
        // Checked again because a slot on positionInfo() may have stopped, restarted or deleted
        // the poller.
        if (self && self->m_running && self->m_run == run)
            self->m_timer.start();
    }(this, m_run));
}

#include "first_frame_log.h"

#include "app/app_logging.h"
#include "app/startup/shown_pages.h"

#include <QQuickWindow>

namespace {
constexpr qint64 longestWaitMs = 30000;
} // namespace

FirstFrameLog::FirstFrameLog(QQuickWindow &window, QString line, Awaited awaited)
    : QObject(&window), m_window(window), m_line(std::move(line)), m_awaited(awaited)
{
    m_waiting.start();
    // Before each frame's polish and synchronisation, on the UI thread.
    connect(&window, &QQuickWindow::afterAnimating, this, [this] {
        if (m_stage != Stage::Waiting)
            return;
        if (m_waiting.elapsed() > longestWaitMs)
            m_stage = Stage::Logged;
        else if (shown())
            m_stage = Stage::Shown;
    }, Qt::DirectConnection);
    // The UI thread waits while the scene is synchronised, so this frame holds what was shown.
    connect(&window, &QQuickWindow::afterSynchronizing, this, [this] {
        Stage shownStage = Stage::Shown;
        m_stage.compare_exchange_strong(shownStage, Stage::InScene);
    }, Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, [this] {
        Stage inScene = Stage::InScene;
        if (m_stage.compare_exchange_strong(inScene, Stage::Logged))
            Log::debug(lcApp(), m_line);
    }, Qt::DirectConnection);
}

bool FirstFrameLog::shown() const
{
    return m_awaited == Awaited::anyPage || dashboardShowsRows(m_window);
}

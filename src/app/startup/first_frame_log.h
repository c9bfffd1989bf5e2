#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <atomic>

class QQuickWindow;

/**
 * @brief Logs one line at the swap of the first frame made once the awaited page shows: the frame
 * the user sees it in, not one that was already on its way. The start-up benchmark waits for these
 * lines. The page is looked for on the UI thread before each frame until it shows, for start-up's
 * first 30 s only (a page that never shows costs nothing after that); the line is logged from the
 * thread that swaps, at the swap.
 */
class FirstFrameLog : public QObject
{
public:
    /** @brief What the line waits for: any page, or the dashboard with a row of titles. */
    enum class Awaited { anyPage, dashboardRows };

    FirstFrameLog(QQuickWindow &window, QString line, Awaited awaited);

private:
    enum class Stage { Waiting, Shown, InScene, Logged };

    bool shown() const;

    QQuickWindow &m_window;
    QString m_line;
    Awaited m_awaited;
    QElapsedTimer m_waiting;
    std::atomic<Stage> m_stage{Stage::Waiting};
};

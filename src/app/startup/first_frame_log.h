#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QQuickWindow;

/**
 * @brief Logs one line at the swap of the first frame made once @p shown holds: the frame the user
 * sees it in, not one that was already on its way. The start-up benchmark waits for these lines.
 * @p shown is asked on the UI thread before each frame until it holds, for start-up's first 30 s
 * only (a page that never shows costs nothing after that); the line is logged from the thread that
 * swaps, at the swap.
 */
class FirstFrameLog : public QObject
{
public:
    FirstFrameLog(QQuickWindow &window, QString line, std::function<bool()> shown);

private:
    enum class Stage { Waiting, Shown, InScene, Logged };

    QString m_line;
    std::function<bool()> m_shown;
    QElapsedTimer m_waiting;
    std::atomic<Stage> m_stage{Stage::Waiting};
};

#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QQuickWindow;

/**
 * @brief Logs one line at the swap of the first frame made once @p shown holds: the frame the user
 * sees it in, not one that was already on its way. The start-up benchmark waits for these lines.
 * @p shown is asked on the UI thread before each frame until it holds; the line is logged from the
 * thread that swaps, at the swap.
 */
class FirstFrameLog : public QObject
{
public:
    FirstFrameLog(QQuickWindow &window, QString line, std::function<bool()> shown);

private:
    enum class Stage { Waiting, Shown, InScene, Logged };

    QString m_line;
    std::function<bool()> m_shown;
    std::atomic<Stage> m_stage{Stage::Waiting};
};

#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

namespace Bench {
double median(QList<double> values);

/**
 * @brief The rounds of a side-by-side measurement: each round measures both sides one after the
 * other, so a change in the machine's load reaches both alike.
 */
struct Rounds
{
    QList<double> ours;
    QList<double> theirs;
};

/** @brief A round count from "--rounds N" (at least 1), else @p fallback. */
int roundsOption(const QStringList &arguments, int fallback);

/**
 * @brief Both sides' medians and spreads over the rounds, and the ratio of each round: ours/theirs,
 * or theirs/ours when @p theirsOverOurs (a "times faster" figure). Returns the worst round's ratio.
 */
double reportRounds(const Rounds &rounds, const char *ourName, const char *theirName, bool theirsOverOurs,
                    const char *goal);

/**
 * @brief Runs @p program with @p arguments, echoes its output and returns the number of its
 * "<key>=<value>" line. Nothing when the program is missing, fails or prints no such line.
 */
std::optional<double> runAndRead(const QString &program, const QStringList &arguments, const QByteArray &key,
                                 int timeoutMs = 600000);

/**
 * @brief Runs a Node.js comparison script with @p arguments and returns its "median_ms" line (or
 * the line of @p key). Nothing when node is missing or the script fails.
 */
std::optional<double> runNodeScript(const QString &script, const QStringList &arguments, int timeoutMs = 600000,
                                    const QByteArray &key = "median_ms");

/**
 * @brief The peak resident memory of this process so far, in kB: VmHWM of /proc/self/status, which
 * the Node scripts read too, so both sides are measured alike. (getrusage's peak would carry the
 * parent's over the exec of a child.)
 */
long peakRssKb();

/** @brief "<ours> MB ours, <theirs> MB <name>; <ratio>x the file" lines for two peak figures. */
void reportPeaks(const char *theirName, std::optional<double> oursKb, std::optional<double> theirsKb, qint64 inputBytes);

/** @brief The longest time the UI thread went without running a 1 ms timer. */
class GapProbe
{
public:
    GapProbe();
    void start();
    /** @brief The longest gap since start(), in ms. */
    qint64 stop();

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest{0};
};

/**
 * @brief The goals of one benchmark and whether each was met. It ends the run with one line per
 * goal, "goal | <goal> | <figure> | met" (or "missed"), which bench/run_all.sh gathers, and gives
 * the exit code: 0 only when every goal was measured and met.
 */
class Goals
{
public:
    /** @brief A goal measured: @p figure is what was seen, in the goal's terms. */
    void check(const QString &goal, const QString &figure, bool met);
    /** @brief A goal that could not be measured counts as missed. */
    void unmeasured(const QString &goal, const QString &why);
    /** @brief A side that is not installed: the goal is shown, neither met nor missed. */
    void skipped(const QString &goal, const QString &why);
    /** @brief Prints the closing lines; the process's exit code. */
    int finish() const;

private:
    struct Line
    {
        QString goal;
        QString figure;
        QString verdict;
    };
    QList<Line> m_lines;
};

/** @brief Ends a run that could not measure @p goal: its closing line and a failing exit code. */
int notMeasured(const QString &goal, const QString &why);

/** @brief A figure of milliseconds with one decimal, "12.3 ms". */
QString ms(double milliseconds);
/** @brief A ratio with two decimals, "0.43x". */
QString times(double ratio);
} // namespace Bench

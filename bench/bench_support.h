#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
} // namespace Bench

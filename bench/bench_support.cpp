/*
 * Turns raw timings, memory figures and goal results into printed summaries, a ratio and an exit
 * code. Timings arrive as two lists paired by round, and another program's figure is read from a
 * key=value line of its standard output. Goal verdicts are gathered in a list and judged together,
 * so finish() belongs after the last goal is recorded.
 */
#include "bench_support.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace Bench {
// Sorts its own copy, so the caller's rounds keep their order. An even count gives the upper of
// the two middle values: 4, 1, 3, 2 gives 3. The list must not be empty.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int roundsOption(const QStringList &arguments, int fallback)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--rounds"));
    // Index 0 is the program's own name and -1 means the option is absent. Text that is no number
    // reads as 0 and so becomes 1 round.
    return at > 0 && at + 1 < arguments.size() ? std::max(1, arguments[at + 1].toInt()) : fallback;
}

double reportRounds(const Rounds &rounds, const char *ourName, const char *theirName, bool theirsOverOurs,
                    const char *goal)
{
    const auto spread = [](const char *name, const QList<double> &values) {
        std::printf("%-28s median %8.1f ms  spread %8.1f - %8.1f ms  (%lld rounds)\n", name, median(values),
                    *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()),
                    qlonglong(values.size()));
    };
    spread(ourName, rounds.ours);
    spread(theirName, rounds.theirs);
    QList<double> ratios;
    for (qsizetype i = 0; i < std::min(rounds.ours.size(), rounds.theirs.size()); ++i)
        ratios.append(theirsOverOurs ? rounds.theirs[i] / rounds.ours[i] : rounds.ours[i] / rounds.theirs[i]);
    if (ratios.isEmpty())
        return 0;
    QString each;
    for (const double ratio : ratios)
        each += QString::number(ratio, 'f', 2) + QLatin1Char(' ');
    // The worst round is the one least in our favour: ours 10 and 20 against theirs 30 and 40
    // gives theirs / ours of 3 and 2, so 2 is returned.
    const double worst = theirsOverOurs ? *std::min_element(ratios.begin(), ratios.end())
                                        : *std::max_element(ratios.begin(), ratios.end());
    std::printf("ratio %s per round: %s; median %.2f, worst %.2f (goal: %s)\n",
                theirsOverOurs ? "theirs / ours" : "ours / theirs", qPrintable(each.trimmed()), median(ratios), worst,
                goal);
    return worst;
}

std::optional<double> runAndRead(const QString &program, const QStringList &arguments, const QByteArray &key,
                                 int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::printf("%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return std::nullopt;
    }
    const QByteArray output = process.readAllStandardOutput();
    std::printf("%s", output.constData());
    // The '=' keeps a key from matching a longer one that begins the same. A line "median_ms=12.5
    // ms" is cut at the space and gives 12.5.
    const QByteArray prefix = key + '=';
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).split(' ').first().toDouble();
    }
    return std::nullopt;
}

std::optional<double> runNodeScript(const QString &script, const QStringList &arguments, int timeoutMs,
                                    const QByteArray &key)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        return std::nullopt;
    return runAndRead(node, QStringList{script} + arguments, key, timeoutMs);
}

long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The label is six characters long; "VmHWM:  5120 kB" leaves 5120 once trimmed and cut at
        // the space.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void reportPeaks(const char *theirName, std::optional<double> oursKb, std::optional<double> theirsKb, qint64 inputBytes)
{
    // Sizes are shown in MB of a million bytes: a peak of 50,000 kB, at 1,024 bytes each, prints
    // as 51.2 MB.
    const double inputMb = double(inputBytes) / 1e6;
    const auto line = [&](const char *name, std::optional<double> kb) {
        if (kb)
            std::printf("peak memory %-26s %7.1f MB  (%.2fx the input)\n", name, *kb * 1024 / 1e6, *kb * 1024 / 1e6 / inputMb);
        else
            std::printf("peak memory %-26s unknown\n", name);
    };
    line("ours", oursKb);
    line(theirName, theirsKb);
    if (oursKb && theirsKb)
        std::printf("peak memory ours / %s: %.2f\n", theirName, *oursKb / *theirsKb);
}

GapProbe::GapProbe()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    // restart() returns the time since the last tick and begins the next gap in one step.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
}

void GapProbe::start()
{
    m_longest = 0;
    m_sinceTick.start();
    m_timer.start(1);
}

qint64 GapProbe::stop()
{
    m_timer.stop();
    // Work that blocked the event loop until now has let no tick through, so the open gap counts
    // too: 1 ms ticks followed by 40 ms of blocking give 40.
    return std::max(m_longest, m_sinceTick.elapsed());
}

void Goals::check(const QString &goal, const QString &figure, bool met)
{
    m_lines.append({goal, figure, met ? QStringLiteral("met") : QStringLiteral("missed")});
}

void Goals::unmeasured(const QString &goal, const QString &why)
{
    m_lines.append({goal, QStringLiteral("not measured: ") + why, QStringLiteral("missed")});
}

void Goals::skipped(const QString &goal, const QString &why)
{
    m_lines.append({goal, why, QStringLiteral("skipped")});
}

int Goals::finish() const
{
    // A run that recorded no goal fails, while a skipped goal leaves the result as it is.
    bool allMet = !m_lines.isEmpty();
    for (const Line &line : m_lines) {
        std::printf("goal | %s | %s | %s\n", qPrintable(line.goal), qPrintable(line.figure), qPrintable(line.verdict));
        allMet = allMet && line.verdict != QLatin1String("missed");
    }
    std::fflush(stdout);
    return allMet ? 0 : 1;
}

int notMeasured(const QString &goal, const QString &why)
{
    Goals goals;
    goals.unmeasured(goal, why);
    return goals.finish();
}

QString ms(double milliseconds)
{
    return QString::number(milliseconds, 'f', 1) + QStringLiteral(" ms");
}

QString times(double ratio)
{
    return QString::number(ratio, 'f', 2) + QLatin1Char('x');
}
} // namespace Bench

#include "bench_support.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace Bench {
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::optional<double> runNodeScript(const QString &script, const QStringList &arguments, int timeoutMs)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(node, QStringList{script} + arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitCode() != 0) {
        std::printf("node failed: %s\n", process.readAllStandardError().constData());
        return std::nullopt;
    }
    const QByteArray output = process.readAllStandardOutput();
    std::printf("%s", output.constData());
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("median_ms="))
            return line.mid(10).toDouble();
    }
    return std::nullopt;
}
} // namespace Bench

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Bench {
double median(QList<double> values);

/**
 * @brief Runs a Node.js comparison script with @p arguments; it prints "median_ms=<value>", which is
 * returned. Nothing when node is missing or the script fails.
 */
std::optional<double> runNodeScript(const QString &script, const QStringList &arguments, int timeoutMs = 600000);
} // namespace Bench

#pragma once

#include <QString>
#include <QStringList>

/**
 * @brief The process-wide User-Agent rotation of the player: a list that only grows and an index
 * that only moves on. UI thread only.
 */
namespace PlayerUserAgents {
/** @brief Puts a non-blank @p workingAgent behind the first entry unless the list holds it already. */
void include(const QString &workingAgent);
QStringList list();
/** @brief The entry at the index modulo the list's length; never empty. */
QString current();
/** @brief Moves the index one step on and gives the agent now current. */
QString switchToNext();
} // namespace PlayerUserAgents

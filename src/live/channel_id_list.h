#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Preferences;

/**
 * @brief A list of channel ids in the preferences: the ids joined by ",", split again at every ","
 * with nothing trimmed. Shared by every account.
 */
namespace ChannelIdList {
/** @brief The stored ids; nothing when the key is absent or holds an empty text. */
std::optional<QStringList> read(const Preferences &preferences, const QString &key);
void write(Preferences &preferences, const QString &key, const QStringList &ids);
} // namespace ChannelIdList

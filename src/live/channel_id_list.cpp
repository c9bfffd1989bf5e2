/*
 * Stores a list of ids as one comma-joined preference text and reads it back, so "7" and "12"
 * become "7,12"; an id that itself contains a comma would come back as two.
 */
#include "live/channel_id_list.h"

#include "core/storage/preferences.h"

namespace ChannelIdList {
std::optional<QStringList> read(const Preferences &preferences, const QString &key)
{
    const std::optional<QString> text = preferences.getString(key);
    // Splitting an empty text would give a list with one empty id, not an empty list.
    if (!text || text->isEmpty())
        return std::nullopt;
    return text->split(QLatin1Char(','));
}

void write(Preferences &preferences, const QString &key, const QStringList &ids)
{
    preferences.setString(key, ids.join(QLatin1Char(',')));
}
} // namespace ChannelIdList

/*
 * Turns id text into numbers and picks a category's channels by such an id.
 */
#include "live/stream_id_text.h"

namespace StreamIdText {
std::optional<qint64> parse(const QString &text)
{
    bool numeric = false;
    const qint64 value = text.toLongLong(&numeric);
    // Writing the number back rejects other spellings: "007" parses to 7, which is written "7".
    if (!numeric || of(value) != text)
        return std::nullopt;
    return value;
}

ChannelView categoryView(const LiveChannelList &pool, const QString &categoryId)
{
    const std::optional<qint64> id = parse(categoryId);
    if (!id)
        return {};
    return ChannelView::all(pool).where(
        [&pool, id](qsizetype index) { return pool.categoryId(index) == *id; });
}
} // namespace StreamIdText

#pragma once

#include "live/channel_view.h"

#include <QString>

#include <optional>

/** @brief Stream and category ids as the stored lists and the sidebar write them: decimal text. */
namespace StreamIdText {
inline QString of(qint64 id)
{
    return QString::number(id);
}

/** @brief The id that @p text is the decimal form of; a text that is not one matches nothing. */
std::optional<qint64> parse(const QString &text);

/** @brief The channels of @p pool in the category with that id text, in order. */
ChannelView categoryView(const LiveChannelList &pool, const QString &categoryId);
} // namespace StreamIdText

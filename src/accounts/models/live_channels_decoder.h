#pragma once

#include "accounts/models/json_field.h"
#include "accounts/models/live_channel_list.h"
#include "core/result.h"

#include <QByteArray>
#include <QFuture>

#include <functional>

/**
 * @brief Whether a list item stays, given its "category_name" and "is_adult" members (absent when
 * the item has none). Called on the decoding thread.
 */
using ListItemFilter = std::function<bool(const JsonField &categoryName, const JsonField &isAdult)>;

/**
 * @brief Decodes a get_live_streams body (a JSON list of channel objects) on a worker thread, so
 * tens of thousands of channels never hold up the UI. Await it with QCoro or watch the future.
 *
 * Reads every channel as LiveChannel::fromJson does, straight into one compact list; an element
 * that is not an object is skipped and logged, and one that @p keep refuses is left out. Fails
 * with "Expected List, got <type>" or with the JSON error of a body that does not parse.
 */
QFuture<Result<LiveChannelList>> decodeLiveChannels(QByteArray body, ListItemFilter keep = {});

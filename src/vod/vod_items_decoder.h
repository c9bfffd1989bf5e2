#pragma once

#include "accounts/models/live_channels_decoder.h"
#include "core/result.h"
#include "vod/vod_item_list.h"

#include <QByteArray>
#include <QFuture>

/**
 * @brief Decodes a get_vod_streams or get_series body (a JSON list of item objects) on a worker
 * thread straight into one compact list, reading every item as VodItem::fromXtreamJson does. An
 * element that is not an object, or whose text members hold another kind of value, is skipped and
 * logged; one that @p keep refuses is left out. @p genres is called on the worker: it must be safe
 * to call from another thread while the list decodes. Fails with "Expected List, got <type>" or the
 * JSON error of a body that does not parse.
 */
QFuture<Result<VodItemList>> decodeVodItems(QByteArray body, bool isMovie, ListItemFilter keep = {}, GenreLookup genres = {});

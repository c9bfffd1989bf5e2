#pragma once

#include "accounts/models/live_channel.h"
#include "core/result.h"

#include <QByteArray>
#include <QFuture>
#include <QList>

/**
 * @brief Decodes a get_live_streams body (a JSON list of channel objects) on a worker thread, so
 * tens of thousands of channels never hold up the UI. Await it with QCoro or watch the future.
 *
 * Reads every channel as LiveChannel::fromJson does; an element that is not an object is skipped
 * and logged. Fails with "Expected List, got <type>" or with the JSON error of a body that does not parse.
 */
QFuture<Result<QList<LiveChannel>>> decodeLiveChannels(QByteArray body);

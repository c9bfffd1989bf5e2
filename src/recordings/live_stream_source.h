#pragma once

#include "core/result.h"

#include <QCoroTask>
#include <QString>

class BoxStore;
class Preferences;
class SecureStorageService;

/**
 * @brief What rebuilds the address of a scheduled channel when it records: the account, the
 * channel and the container ("ts", or "m3u8" for HLS). The user name and password stay in the
 * account's record, out of the preferences file.
 */
struct LiveStreamSource
{
    qint64 accountId{0};
    qint64 streamId{0};
    QString extension;

    bool operator==(const LiveStreamSource &) const = default;
};

/** @brief Channel @p streamId of the signed-in account, in the stream format of the settings; only an Xtream account has one. */
QCoro::Task<Result<LiveStreamSource>> currentLiveStreamSource(const SecureStorageService &secure, Preferences &preferences,
                                                             const BoxStore &boxes, qint64 streamId);

/** @brief The address from the source's own account, never another one's; fails when that account is gone. */
Result<QString> liveStreamAddress(const BoxStore &boxes, const LiveStreamSource &source);

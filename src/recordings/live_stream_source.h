#pragma once

#include <QString>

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

#pragma once

#include <QByteArrayView>

/**
 * @brief Whether SQLite would silently drop committed writes of this write-ahead log.
 *
 * SQLite replays a log only up to its first frame that fails its checksum or salt and takes the
 * rest for a write that a crash cut short. A frame past that point which still checks out against
 * the frame before it, and which commits a transaction, shows that the log was damaged after it
 * was written: it belongs to this log and completed. Damage in the log's last commit frame looks
 * exactly like a cut write and is not reported. The log must not be written while it is read.
 */
bool walDropsCommittedFrames(QByteArrayView log);

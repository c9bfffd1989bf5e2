#pragma once

#include <QString>

namespace SsdpMessage {
/**
 * @brief The LOCATION of an answer or announcement (the last such header, any letter case), or
 * empty for another host's search, a short or unknown first line, or no location.
 */
QString location(const QString &text);
} // namespace SsdpMessage

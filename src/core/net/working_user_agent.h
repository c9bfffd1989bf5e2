#pragma once

#include <QString>

/**
 * @brief The process-wide User-Agent for IPTV servers: the one the active account's server last
 * accepted. Never stored. UI thread only.
 */
namespace WorkingUserAgent {
QString get();
void set(const QString &agent);
inline constexpr auto defaultAgent = "IPTVSmartersPro";
} // namespace WorkingUserAgent

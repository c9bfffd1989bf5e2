#pragma once

#include "accounts/xtream/xtream_credentials.h"
#include "core/net/poster_address.h"

#include <QString>
#include <QUrl>

#include <optional>

/** @brief The account's server address, trimmed and without one trailing "/"; none when it has none. */
std::optional<QString> serverBaseOf(const std::optional<XtreamCredentials> &credentials);

/**
 * @brief An image reference of the content source as a URL: brackets dropped, an http(s) address
 * kept, a server path joined to @p serverBase with one "/" (the bare path without a base).
 */
QString joinImageUrl(const std::optional<QString> &serverBase, QString reference);

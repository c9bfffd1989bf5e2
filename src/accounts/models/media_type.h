#pragma once

#include <QString>

/** @brief The kind of a playlist entry, in this order; stored by name. */
enum class MediaType { live, movie, series };

QString mediaTypeName(MediaType type);

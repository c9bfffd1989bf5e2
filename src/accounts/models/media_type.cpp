/*
 * Turns a media type into its stored name; a value outside the three falls back to live.
 */
#include "accounts/models/media_type.h"

QString mediaTypeName(MediaType type)
{
    switch (type) {
    case MediaType::live:
        return QStringLiteral("live");
    case MediaType::movie:
        return QStringLiteral("movie");
    case MediaType::series:
        return QStringLiteral("series");
    }
    return QStringLiteral("live");
}

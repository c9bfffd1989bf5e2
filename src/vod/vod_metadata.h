#pragma once

#include "vod/genre_lookup.h"

class TmdbApiService;

/** @brief The genre file and the metadata service, which start after the catalogue; either may be missing. */
class VodMetadata
{
public:
    virtual ~VodMetadata() = default;

    /** @brief A lookup in the genre file as it is now; empty while there is none. */
    virtual GenreLookup genres() const = 0;
    /** @brief Cast pictures and episode stills; null leaves the detail as the provider gave it. */
    virtual TmdbApiService *tmdb() const = 0;
};

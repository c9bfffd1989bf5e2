#pragma once

class CatalogueLocks;
class VodAccount;
class VodCatalogueCache;
class VodLoadStatus;
class VodPlaylist;
class XtreamVodLists;
struct VodServices;

/** @brief What the movie and the series catalogue share; each part outlives both. */
struct CatalogueContext
{
    const VodServices &services;
    const VodAccount &account;
    CatalogueLocks &locks;
    VodLoadStatus &status;
    VodPlaylist &playlist;
    XtreamVodLists &lists;
    /** @brief The "All" lists per account, on a worker thread of their own. */
    VodCatalogueCache &cache;
};

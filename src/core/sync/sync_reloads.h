#pragma once

#include <QCoroTask>

/** @brief The features above device sync read what an import rewrote. UI thread only. */
class SyncReloads
{
public:
    virtual ~SyncReloads() = default;

    /** @brief The favourites were rewritten: their holders read them anew. */
    virtual QCoro::Task<> reloadFavorites() = 0;
    /** @brief The settings were rewritten: the settings controller reads them anew. */
    virtual QCoro::Task<> reloadSettings() = 0;
};

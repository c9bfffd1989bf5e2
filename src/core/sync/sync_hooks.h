#pragma once

#include "core/sync/app_pin_reader.h"
#include "core/sync/sync_reloads.h"
#include "core/sync/synced_category_lists.h"

/**
 * @brief What device sync reads and writes in the stores of the features above it. The
 * composition root fills it; a hook left empty is skipped. Each must outlive the sync.
 */
struct SyncHooks
{
    const AppPinReader *appPin{nullptr};
    SyncedCategoryLists *categoryLists{nullptr};
    SyncReloads *reloads{nullptr};
};

#pragma once

#include "accounts/models/category.h"

#include <QCoroTask>
#include <QList>

/**
 * @brief The category lists of the running live and catalogue controllers. Beside the settings
 * rather than in core: a category is an accounts type, and only the composition root implements
 * it. UI thread only.
 */
class RunningCategories
{
public:
    virtual ~RunningCategories() = default;

    /** @brief Empty while the controller has none. */
    virtual QList<Category> liveCategories() const = 0;
    virtual QList<Category> movieCategories() const = 0;
    virtual QList<Category> seriesCategories() const = 0;
    /** @brief Reloads the filter keywords, then fetches the live, movie and series categories again. */
    virtual QCoro::Task<> reloadWithContentFilter() = 0;
};

#pragma once

#include "core/result.h"

#include <QCoroTask>

/** @brief The category list behind one of the dashboard's main cards: live TV, movies or series. */
class DashboardCategoryList
{
public:
    virtual ~DashboardCategoryList() = default;

    virtual int categoryCount() const = 0;
    /** @brief Fetches the list again; fails with the reason when it did not come. */
    virtual QCoro::Task<Result<void>> fetchCategories() = 0;
};

#pragma once

#include "accounts/source_type.h"

#include <QCoroTask>

/** @brief A content area the dashboard keeps loaded: the live channels, or the movies and series. */
class DashboardContentArea
{
public:
    virtual ~DashboardContentArea() = default;

    virtual bool isLoading() const = 0;
    /** @brief Whether the area still lacks what an account of @p source should show. */
    virtual bool lacksContent(SourceType source) const = 0;
    virtual QCoro::Task<> refreshAll() = 0;
};

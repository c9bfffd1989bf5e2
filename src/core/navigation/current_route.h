#pragma once

#include <QString>

/** @brief The name of the route on top, for work that acts only on some pages. UI thread only. */
class CurrentRoute
{
public:
    virtual ~CurrentRoute() = default;

    /** @brief Such as "/live" or "/DashboardScreen"; empty before the first page. */
    virtual QString currentRouteName() const = 0;
};

#pragma once

#include <QString>

/** @brief Reads the name of the route on top, such as "/live" or "/DashboardScreen". UI thread only. */
class CurrentRoute
{
public:
    virtual ~CurrentRoute() = default;

    virtual QString currentRouteName() const = 0;
};

#pragma once

#include <QCoroTask>

/**
 * @brief The genre data behind the advanced category filters. The composition root fills it.
 * UI thread only.
 */
class GenreData
{
public:
    virtual ~GenreData() = default;

    /** @brief Clears the data's loaded flag and refreshes it. */
    virtual QCoro::Task<> reloadGenres() = 0;
};

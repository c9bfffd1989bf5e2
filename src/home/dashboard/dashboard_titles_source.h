#pragma once

#include <QList>
#include <QString>

#include <optional>

/** @brief A movie or series of the catalogue as a recommendation card needs it. */
struct DashboardTitle
{
    qint64 id{0};
    QString name;
    std::optional<QString> image;
    std::optional<QString> rating;
    std::optional<QString> year;
};

/** @brief The loaded catalogue's first titles, for the recommendations row. */
class DashboardTitlesSource
{
public:
    virtual ~DashboardTitlesSource() = default;

    /** @brief At most @p limit movies, in the catalogue's order. */
    virtual QList<DashboardTitle> firstMovies(qsizetype limit) const = 0;
    virtual QList<DashboardTitle> firstSeries(qsizetype limit) const = 0;
};

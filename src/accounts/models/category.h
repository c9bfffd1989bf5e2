#pragma once

#include <QJsonObject>
#include <QString>

/** @brief A live, movie or series category. */
struct Category
{
    /** @brief -1 is the synthetic "All" category that the live and movie lists put first. */
    qint64 id{0};
    QString name;

    bool operator==(const Category &) const = default;

    /** @brief "category_id" as a decimal integer (0 when absent or not a number), "category_name" as text. */
    static Category fromJson(const QJsonObject &object);
};

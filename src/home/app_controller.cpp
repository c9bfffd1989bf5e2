/*
 * Stores the live, VOD and series category lists; each setter replaces its list whole and then
 * signals, even when the new list equals the old.
 */
#include "home/app_controller.h"

#include <QVariantMap>

AppController::AppController(QObject *parent) : QObject(parent) {}

void AppController::setLiveCategories(QList<Category> categories)
{
    m_liveCategories = std::move(categories);
    Q_EMIT liveCategoriesChanged();
}

void AppController::setVodCategories(QList<Category> categories)
{
    m_vodCategories = std::move(categories);
    Q_EMIT vodCategoriesChanged();
}

void AppController::setSeriesCategories(QList<Category> categories)
{
    m_seriesCategories = std::move(categories);
    Q_EMIT seriesCategoriesChanged();
}

// Builds one map per category in the order of the list; the id becomes a string, so 7 is read as
// "7".
QVariantList AppController::toMaps(const QList<Category> &categories)
{
    QVariantList maps;
    maps.reserve(categories.size());
    for (const Category &category : categories)
        maps.append(QVariantMap{{QStringLiteral("id"), QString::number(category.id)}, {QStringLiteral("name"), category.name}});
    return maps;
}

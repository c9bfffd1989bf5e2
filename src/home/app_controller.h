#pragma once

#include "accounts/models/category.h"
#include "core/qml/qml_singleton.h"

#include <QList>
#include <QObject>
#include <QVariantList>

/**
 * @brief The category lists that the settings page offers to hide and lock; empty until the
 * settings load fills them. QML sees each entry as a map with "id" and "name". UI thread only.
 */
class AppController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList liveCategories READ liveCategoryMaps NOTIFY liveCategoriesChanged)
    Q_PROPERTY(QVariantList vodCategories READ vodCategoryMaps NOTIFY vodCategoriesChanged)
    Q_PROPERTY(QVariantList seriesCategories READ seriesCategoryMaps NOTIFY seriesCategoriesChanged)

public:
    explicit AppController(QObject *parent = nullptr);

    const QList<Category> &liveCategories() const { return m_liveCategories; }
    const QList<Category> &vodCategories() const { return m_vodCategories; }
    const QList<Category> &seriesCategories() const { return m_seriesCategories; }

    void setLiveCategories(QList<Category> categories);
    void setVodCategories(QList<Category> categories);
    void setSeriesCategories(QList<Category> categories);

Q_SIGNALS:
    void liveCategoriesChanged();
    void vodCategoriesChanged();
    void seriesCategoriesChanged();

private:
    QVariantList liveCategoryMaps() const { return toMaps(m_liveCategories); }
    QVariantList vodCategoryMaps() const { return toMaps(m_vodCategories); }
    QVariantList seriesCategoryMaps() const { return toMaps(m_seriesCategories); }
    static QVariantList toMaps(const QList<Category> &categories);

    QList<Category> m_liveCategories;
    QList<Category> m_vodCategories;
    QList<Category> m_seriesCategories;
};

ZELTO_QML_SINGLETON(AppController)

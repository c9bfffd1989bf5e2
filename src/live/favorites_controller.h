#pragma once

#include "core/qml/qml_singleton.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqml.h>

class Preferences;

/** @brief The ids under "favorites", which device sync carries between devices. UI thread only. */
class FavoritesController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList ids READ ids NOTIFY idsChanged)

public:
    static constexpr auto favoritesKey = "favorites";

    explicit FavoritesController(Preferences &preferences, QObject *parent = nullptr);

    /** @brief The start hook: loadFavorites without waiting. */
    void onInit();
    /** @brief Reads the stored ids; an absent or empty value keeps the current ones. */
    QCoro::Task<> loadFavorites();

    const QStringList &ids() const { return m_ids; }

Q_SIGNALS:
    void idsChanged();

private:
    Preferences &m_preferences;
    QStringList m_ids;
};

ZELTO_QML_SINGLETON(FavoritesController)

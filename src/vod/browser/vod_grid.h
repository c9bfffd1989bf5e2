#pragma once

#include "vod/vod_controller.h"
#include "vod/vod_item_model.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqml.h>

/**
 * @brief What the browser's poster grid shows: the filtered items of one catalogue, cut to the
 * first visibleItemCount. Paging on appends to the grid; another category or search text starts
 * again at one page. Bursts of changes (batches of a large category, typing) rebuild once. UI thread only.
 */
class VodGrid : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VodController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool isMovie READ isMovie WRITE setIsMovie NOTIFY isMovieChanged)
    Q_PROPERTY(VodItemModel *items READ items CONSTANT)
    /** @brief How many of the filtered items the grid builds. */
    Q_PROPERTY(int visibleItemCount READ visibleItemCount NOTIFY visibleItemCountChanged)
    /** @brief How many items pass the filters. */
    Q_PROPERTY(int matchCount READ matchCount NOTIFY matchCountChanged)

public:
    static constexpr int pageSize = 100;

    explicit VodGrid(QObject *parent = nullptr);

    VodController *controller() const { return m_controller; }
    void setController(VodController *controller);
    bool isMovie() const { return m_isMovie; }
    void setIsMovie(bool isMovie);
    VodItemModel *items() { return &m_items; }
    int visibleItemCount() const { return m_visibleItemCount; }
    int matchCount() const { return m_matchCount; }

    /** @brief One more page of cards. */
    Q_INVOKABLE void showMore();
    /** @brief Rebuilds now rather than on the next turn of the event loop. */
    Q_INVOKABLE void refresh();

    /** @brief Columns of the grid for the main area's width: 2, 4, 5 or 6. */
    Q_INVOKABLE static int columnsForWidth(qreal width);
    /** @brief The category column moves into a drawer in small windows, never on a TV. */
    Q_INVOKABLE static bool isDrawerMode(bool isTv, qreal windowWidth, qreal windowHeight, qreal availableWidth);
    /** @brief The choices of the genre control. */
    Q_INVOKABLE static QStringList genreChoices();
    /** @brief The choices of the year control, from this year (local time) down. */
    Q_INVOKABLE static QStringList yearChoices();

Q_SIGNALS:
    void controllerChanged();
    void isMovieChanged();
    void visibleItemCountChanged();
    void matchCountChanged();

private:
    void follow();
    void onSelectionOrSearch();
    void setVisibleItemCount(int count);
    QString selectedId() const;

    QPointer<VodController> m_controller;
    bool m_isMovie{true};
    VodItemModel m_items;
    int m_visibleItemCount{pageSize};
    int m_matchCount{0};
    QString m_shownSelection;
    QString m_shownSearch;
    QTimer m_rebuild;
    QList<QMetaObject::Connection> m_connections;
};

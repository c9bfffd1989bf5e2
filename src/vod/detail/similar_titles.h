#pragma once

#include "vod/vod_item_list.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

/**
 * @brief The titles of a catalogue indexed for the similar row: each id once (its first
 * appearance counts), with the positions of every category and the genres in lower case. Built
 * once per load, off the interface thread; each query then costs a few milliseconds however
 * large the catalogue is. A plain value, safe to read from any thread.
 */
class SimilarTitles
{
public:
    SimilarTitles() = default;
    /** @brief Indexes the titles of @p lists, earlier lists first. */
    explicit SimilarTitles(const QList<VodItemList> &lists);
    /** @brief The same, built on a pool thread. */
    static QFuture<SimilarTitles> build(QList<VodItemList> lists);

    struct Query
    {
        qint64 self{-1};
        /** @brief The title's category; below 1 when unknown. */
        qint64 categoryId{0};
        /** @brief The title's genre text, several genres separated by ",", "/" or "|". */
        QString genre;
        /** @brief The categories whose titles stay out. */
        QSet<qint64> lockedCategories;
    };

    /**
     * @brief Up to @p count titles other than the query's own, none of a locked category: same
     * category and a shared genre first, then the category, then a genre, then the rest, each
     * group in list order.
     */
    VodItemList pick(const Query &query, qsizetype count) const;
    /** @brief The categories of the titles indexed. */
    QList<qint64> categoryIds() const { return m_byCategory.keys(); }
    /** @brief The title of that id as first indexed. */
    std::optional<VodItem> item(qint64 id) const;
    bool isEmpty() const { return m_items.isEmpty(); }

private:
    VodItemList m_items;
    QStringList m_genres;
    QHash<qint64, QList<qsizetype>> m_byCategory;
    QHash<qint64, qsizetype> m_byId;
};

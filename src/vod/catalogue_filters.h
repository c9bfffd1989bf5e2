#pragma once

#include "accounts/models/category.h"
#include "vod/vod_item.h"
#include "vod/vod_item_list.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <span>

/** @brief One genre of the synonym table: its English key and its lower-case English and Arabic names. */
struct GenreSynonyms
{
    const char *key;
    QStringList synonyms;
};

/** @brief The 13 genres whose English and Arabic names find each other, in table order. */
const QList<GenreSynonyms> &genreSynonymTable();
/** @brief The 34 choices of the genre control: 18 English names, then 16 Arabic ones. */
QStringList genreChoices();
/** @brief @p currentYear down to 1950, then "Older" and its Arabic twin. */
QStringList yearChoices(int currentYear);

/** @brief The genre in lower case, then the lower-case key and synonyms of its table entry, if any. */
QStringList genreSynonyms(const QString &genre);
/** @brief 0 for a missing, empty or non-numeric text. */
double parseRating(const std::optional<QString> &rating);

/** @brief The values of the browser's four filters; an empty text or a rating of 0 is off. */
struct CatalogueFilters
{
    QString searchQuery;
    QString selectedGenre;
    QString selectedYear;
    double minRating{0};
};

/**
 * @brief Which items of one catalogue pass the filters that are on. Movies take their genre from
 * the item; series whose item has none ask @p genres (the genre file) by title.
 */
class CatalogueFilter
{
public:
    CatalogueFilter(CatalogueFilters filters, QList<Category> categories, bool isMovie, GenreLookup genres = {});

    /** @brief The positions of the passing items, in list order. */
    QList<qsizetype> passingIndexes(const VodItemList &items) const;

    bool matchesSearchText(const VodItemList &items, qsizetype index) const;
    bool matchesGenre(const VodItemList &items, qsizetype index) const;
    bool matchesYear(const VodItemList &items, qsizetype index) const;
    bool matchesMinRating(const VodItemList &items, qsizetype index) const;
    QString categoryNameOf(qint64 categoryId) const;

private:
    CatalogueFilters m_filters;
    QList<Category> m_categories;
    bool m_isMovie{true};
    GenreLookup m_genres;
    QStringList m_genreSynonyms;
    QList<QByteArray> m_genreSynonymsUtf8;
    /** @brief The categories whose name holds the chosen genre, worked out once per filter. */
    QSet<qint64> m_genreCategories;
    QByteArray m_asciiSearch;
    QByteArray m_yearUtf8;
    bool m_olderYears{false};
};

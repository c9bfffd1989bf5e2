/*
 * Works out which items of a movie or series list pass the search, genre, year and rating filters,
 * and supplies the choices for the genre and year controls. The constructor prepares lower-case
 * and UTF-8 forms of the chosen values once; passingIndexes then runs the match tests over the
 * items' stored bytes. Search and genre tests compare pure ASCII text byte by byte and send other
 * text through QString for proper case folding.
 */
#include "vod/catalogue_filters.h"

#include "accounts/models/row_filter.h"

#include <QVarLengthArray>

#include <charconv>

namespace {
QString fromUtf8(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes);
}

bool isAscii(QByteArrayView bytes)
{
    // An empty text counts as ASCII. The cast matters where char is signed: byte 0xD8 would be
    // negative there and pass as below 0x80.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Case-insensitive search of ASCII text; @p lowerNeedle is already lower case.
bool containsAsciiFolded(QByteArrayView haystack, QByteArrayView lowerNeedle)
{
    if (lowerNeedle.isEmpty())
        return true;
    for (qsizetype at = 0; at + lowerNeedle.size() <= haystack.size(); ++at) {
        qsizetype matched = 0;
        while (matched < lowerNeedle.size() && asciiLower(haystack[at + matched]) == lowerNeedle[matched])
            ++matched;
        if (matched == lowerNeedle.size())
            return true;
    }
    return false;
}
} // namespace

const QList<GenreSynonyms> &genreSynonymTable()
{
    // Synonyms must be in lower case, as genreSynonyms looks them up with a lower-cased genre.
    // Arabic spellings with and without hamza stand side by side because the comparison is exact.
    static const QList<GenreSynonyms> table{
        {"Action", {u"action"_qs, u"حركة"_qs, u"اكشن"_qs, u"أكشن"_qs}},
        {"Adventure", {u"adventure"_qs, u"مغامرة"_qs, u"مغامرات"_qs}},
        {"Animation", {u"animation"_qs, u"رسوم متحركة"_qs, u"انيميشن"_qs, u"أنيميشن"_qs}},
        {"Comedy", {u"comedy"_qs, u"كوميديا"_qs, u"كوميدي"_qs}},
        {"Crime", {u"crime"_qs, u"جريمة"_qs}},
        {"Documentary", {u"documentary"_qs, u"وثائقي"_qs}},
        {"Drama", {u"drama"_qs, u"دراما"_qs}},
        {"Family", {u"family"_qs, u"عائلي"_qs, u"عائلة"_qs}},
        {"Fantasy", {u"fantasy"_qs, u"خيال"_qs, u"فانتازيا"_qs}},
        {"Horror", {u"horror"_qs, u"رعب"_qs}},
        {"Romance", {u"romance"_qs, u"رومانسية"_qs, u"رومانسي"_qs}},
        {"Sci-Fi", {u"sci-fi"_qs, u"خيال علمي"_qs}},
        {"Thriller", {u"thriller"_qs, u"إثارة"_qs, u"اثارة"_qs, u"تشويق"_qs}},
    };
    return table;
}

QStringList genreChoices()
{
    // Choices without a table entry, such as History or War, are searched by their own lower-case
    // text alone.
    return {u"Action"_qs,  u"Adventure"_qs, u"Animation"_qs, u"Comedy"_qs,  u"Crime"_qs,   u"Documentary"_qs,
            u"Drama"_qs,   u"Family"_qs,    u"Fantasy"_qs,   u"History"_qs, u"Horror"_qs,  u"Music"_qs,
            u"Mystery"_qs, u"Romance"_qs,   u"Sci-Fi"_qs,    u"Thriller"_qs, u"War"_qs,    u"Western"_qs,
            u"أكشن"_qs,    u"مغامرة"_qs,    u"أنيميشن"_qs,   u"كوميديا"_qs, u"جريمة"_qs,   u"وثائقي"_qs,
            u"دراما"_qs,   u"عائلي"_qs,     u"خيال"_qs,      u"تاريخ"_qs,   u"رعب"_qs,     u"غموض"_qs,
            u"رومانسية"_qs, u"خيال علمي"_qs, u"إثارة"_qs,    u"حرب"_qs};
}

QStringList yearChoices(int currentYear)
{
    QStringList years;
    for (int year = currentYear; year >= 1950; --year)
        years.append(QString::number(year));
    years << u"Older"_qs << u"أقدم"_qs;
    return years;
}

QStringList genreSynonyms(const QString &genre)
{
    const QString lower = genre.toLower();
    QStringList result{lower};
    // The key or a synonym finds the entry, so "Comedy" and "كوميديا" both yield the English and
    // the Arabic names. The chosen text can appear more than once in the result, which a contains
    // test does not mind.
    for (const GenreSynonyms &entry : genreSynonymTable()) {
        const QString key = QString::fromLatin1(entry.key).toLower();
        if (key == lower || entry.synonyms.contains(lower)) {
            result << key << entry.synonyms;
            break;
        }
    }
    return result;
}

double parseRating(const std::optional<QString> &rating)
{
    if (!rating || rating->isEmpty())
        return 0;
    bool ok = false;
    const double value = rating->trimmed().toDouble(&ok);
    return ok ? value : 0;
}

// The initialisers read m_filters and not the moved-from parameter; this relies on m_filters being
// declared before m_genreSynonyms and m_olderYears.
CatalogueFilter::CatalogueFilter(CatalogueFilters filters, QList<Category> categories, bool isMovie, GenreLookup genres)
    : m_filters(std::move(filters)),
      m_categories(std::move(categories)),
      m_isMovie(isMovie),
      m_genres(std::move(genres)),
      m_genreSynonyms(genreSynonyms(m_filters.selectedGenre)),
      m_olderYears(m_filters.selectedYear == u"Older"_qs || m_filters.selectedYear == u"أقدم"_qs)
{
    for (const QString &synonym : m_genreSynonyms)
        m_genreSynonymsUtf8.append(synonym.toUtf8());
    for (const Category &category : m_categories) {
        // categoryNameOf returns the first category with an id, so when two categories share id 5
        // the name of the first one decides.
        if (!m_filters.selectedGenre.isEmpty() && category.name.contains(m_filters.selectedGenre, Qt::CaseInsensitive)
            && categoryNameOf(category.id) == category.name)
            m_genreCategories.insert(category.id);
    }
    const QByteArray search = m_filters.searchQuery.toUtf8();
    // A search with other characters leaves m_asciiSearch empty, which sends matchesSearchText
    // down the QString path.
    if (isAscii(search))
        m_asciiSearch = search.toLower();
    m_yearUtf8 = m_filters.selectedYear.toUtf8();
}

QList<qsizetype> CatalogueFilter::passingIndexes(const VodItemList &items) const
{
    // One pass over the list, the cheaper tests first: each test only sees items that passed the earlier ones.
    return indexesWhere(items, [&](qsizetype index) {
        return (m_filters.searchQuery.isEmpty() || matchesSearchText(items, index))
            && (m_filters.minRating <= 0 || matchesMinRating(items, index))
            && (m_filters.selectedYear.isEmpty() || matchesYear(items, index))
            && (m_filters.selectedGenre.isEmpty() || matchesGenre(items, index));
    });
}

bool CatalogueFilter::matchesSearchText(const VodItemList &items, qsizetype index) const
{
    const QByteArrayView name = items.bytes(index, VodItemList::nameText);
    // Most titles and searches are ASCII: folded byte by byte, without making a text.
    if (!m_asciiSearch.isEmpty() && isAscii(name))
        return containsAsciiFolded(name, m_asciiSearch);
    return fromUtf8(name).contains(m_filters.searchQuery, Qt::CaseInsensitive);
}

bool CatalogueFilter::matchesGenre(const VodItemList &items, qsizetype index) const
{
    const QByteArrayView bytes = items.bytes(index, VodItemList::genreText);
    // An empty genre is ASCII too, so a series without one must be kept out of this branch when
    // there is a genre lookup: the other branch is where the title is looked up.
    if (isAscii(bytes) && !(bytes.isEmpty() && !m_isMovie && !m_genres.isEmpty())) {
        // Up to 256 bytes are folded without a heap allocation. "Crime, Drama" becomes "crime,
        // drama", which contains "drama".
        QVarLengthArray<char, 256> folded(bytes.size());
        std::transform(bytes.begin(), bytes.end(), folded.begin(), asciiLower);
        const QByteArrayView lower(folded.data(), folded.size());
        for (const QByteArray &synonym : m_genreSynonymsUtf8) {
            if (lower.contains(synonym))
                return true;
        }
    } else {
        QString genre = fromUtf8(bytes);
        if (genre.isEmpty() && !m_isMovie)
            genre = m_genres.genresOf(items.text(index, VodItemList::nameText)).value_or(QString());
        genre = genre.toLower();
        for (const QString &synonym : m_genreSynonyms) {
            if (genre.contains(synonym))
                return true;
        }
    }
    // An item whose genre text does not match can still pass through its category: with Action
    // chosen, a category named "Action Movies" lets its items in.
    return m_genreCategories.contains(items.categoryId(index));
}

bool CatalogueFilter::matchesYear(const VodItemList &items, qsizetype index) const
{
    const QByteArrayView year = items.bytes(index, VodItemList::yearText);
    // A substring test, so "1994" finds "1994-05-01" as well as "1994".
    if (!m_olderYears)
        return year.contains(m_yearUtf8);
    bool ok = false;
    const int value = fromUtf8(year).toInt(&ok);
    // 1949 passes and 1950 does not, which joins on to the last single year of yearChoices. An
    // empty or non-numeric text does not count as older.
    return ok && value <= 1949;
}

bool CatalogueFilter::matchesMinRating(const VodItemList &items, qsizetype index) const
{
    const QByteArrayView rating = items.bytes(index, VodItemList::ratingText).trimmed();
    // An item without a rating counts as 0 and so fails a minimum above 0.
    if (rating.isEmpty())
        return 0 >= m_filters.minRating;
    double value = 0;
    const auto [end, error] = std::from_chars(rating.data(), rating.data() + rating.size(), value);
    // What from_chars does not read whole (a sign, hex), the slower reader decides.
    if (error != std::errc() || end != rating.data() + rating.size()) {
        bool ok = false;
        // "+7.5" is refused by from_chars but read here as 7.5; "7.5/10" stops at the slash, is
        // refused here too and counts as 0.
        value = rating.toByteArray().toDouble(&ok);
        value = ok ? value : 0;
    }
    return value >= m_filters.minRating;
}

QString CatalogueFilter::categoryNameOf(qint64 categoryId) const
{
    for (const Category &category : m_categories) {
        if (category.id == categoryId)
            return category.name;
    }
    return {};
}

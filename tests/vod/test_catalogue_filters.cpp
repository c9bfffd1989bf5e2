/*
 * Pins down how a CatalogueFilter picks items by search text, genre, year and lowest rating, and
 * which entries the genre and year choices offer. The filter table runs against one small
 * catalogue whose rows sit on both sides of each limit. passingIndexes() returns positions in the
 * list, and names() turns them back into titles, so the expected lists fix the order as well as
 * the content.
 */
#include "vod/catalogue_filters.h"
#include "vod/tmdb_genres_service.h"

#include <QTest>

namespace {
VodItem item(QString name, QString genre, std::optional<QString> year = {}, std::optional<QString> rating = {}, qint64 catId = 0)
{
    VodItem result;
    result.name = std::move(name);
    result.genre = std::move(genre);
    result.year = std::move(year);
    result.rating = std::move(rating);
    result.catId = catId;
    return result;
}

// An index only has meaning for the list it was computed from, so the same items must go to
// passingIndexes() and to this function.
QStringList names(const VodItemList &items, const QList<qsizetype> &indexes)
{
    QStringList result;
    for (qsizetype index : indexes)
        result.append(items.text(index, VodItemList::nameText));
    return result;
}

// The ids tie in with catId in catalogue(): Untagged is in 1, Dream in 2 and Alien World in 3. The
// default catId 0 matches no category here.
const QList<Category> categories{{1, QStringLiteral("Action Movies")}, {2, QStringLiteral("أفلام أكشن")}, {3, QStringLiteral("Sci-Fi World")}};

// Neighbouring values probe the limits: 1949 and 1950 for Older, 6.9 and 7 for the rating.
// Changing one row can change several expected lists below.
VodItemList catalogue()
{
    VodItemList items;
    for (const VodItem &each : {
             item("Heat", "Crime, ACTION", "1995", "7.0"),
             item("Arabic Action", "حركة", "2019-05-12", "8.4"),
             item("Untagged", "", "2019", "7", 1),
             item("Space", "Science Fiction", "1949", "6.9"),
             item("Alien World", "", "1930", "", 3),
             item("Musical Night", "Musical", "1945-03-01", "abc"),
             item("Dragon", "خيال علمي", "1950", "9"),
             item("Dream", "خيال", "", "5", 2),
         })
        items.append(each);
    return items;
}
} // namespace

class TestCatalogueFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choicesAndSynonyms()
    {
        QCOMPARE(genreSynonymTable().size(), 13);
        const QStringList choices = genreChoices();
        QCOMPARE(choices.size(), 34);
        QCOMPARE(choices.at(17), QStringLiteral("Western"));
        QCOMPARE(choices.at(18), QStringLiteral("أكشن"));
        // 2026 down to 1950 makes 77 years at indexes 0 to 76; the two words for older titles
        // bring the size to 79.
        const QStringList years = yearChoices(2026);
        QCOMPARE(years.size(), 79);
        QCOMPARE(years.at(76), QStringLiteral("1950"));
        QCOMPARE(years.mid(77), (QStringList{"Older", "أقدم"}));
        // The chosen word comes first in lower case, followed by the words of its table entry with
        // repeats kept. A genre without an entry yields just itself.
        QCOMPARE(genreSynonyms("Action"), (QStringList{"action", "action", "action", "حركة", "اكشن", "أكشن"}));
        QCOMPARE(genreSynonyms("أكشن"), (QStringList{"أكشن", "action", "action", "حركة", "اكشن", "أكشن"}));
        QCOMPARE(genreSynonyms("Music"), QStringList{"music"});
    }

    void parsesRatings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("whole") << "7" << 7.0;
        QTest::newRow("decimal") << "8.4" << 8.4;
        QTest::newRow("junk") << "n/a" << 0.0;
    }

    void parsesRatings()
    {
        QFETCH(QString, text);
        QTEST(parseRating(text), "value");
        QCOMPARE(parseRating(std::nullopt), 0.0);
    }

    void keepsThePassingItems_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("year");
        QTest::addColumn<double>("rating");
        QTest::addColumn<QStringList>("kept");
        const QStringList all{"Heat", "Arabic Action", "Untagged", "Space", "Alien World", "Musical Night", "Dragon", "Dream"};
        QTest::newRow("all off") << "" << "" << "" << 0.0 << all;
        QTest::newRow("search any case") << "ACTION" << "" << "" << 0.0 << QStringList{"Arabic Action"};
        QTest::newRow("search keeps blanks") << "n w" << "" << "" << 0.0 << QStringList{"Alien World"};
        QTest::newRow("Action by genre, synonym or category") << "" << "Action" << "" << 0.0
                                                              << QStringList{"Heat", "Arabic Action", "Untagged"};
        // Dream enters through category 2 and Untagged drops out, because category names are
        // searched for the chosen word itself and not for its synonyms.
        QTest::newRow("Arabic Action: its own word in category names") << "" << "أكشن" << "" << 0.0
                                                                       << QStringList{"Heat", "Arabic Action", "Dream"};
        QTest::newRow("Sci-Fi is not Science Fiction") << "" << "Sci-Fi" << "" << 0.0 << QStringList{"Alien World", "Dragon"};
        QTest::newRow("Music without an entry") << "" << "Music" << "" << 0.0 << QStringList{"Musical Night"};
        QTest::newRow("Arabic fantasy finds science fiction") << "" << "خيال" << "" << 0.0 << QStringList{"Dragon", "Dream"};
        // 1949 and 1930 pass while 1950 does not. Musical Night stays out as well: its full date
        // 1945-03-01 does not count as an older year.
        QTest::newRow("Older") << "" << "" << "Older" << 0.0 << QStringList{"Space", "Alien World"};
        QTest::newRow("Older in Arabic") << "" << "" << "أقدم" << 0.0 << QStringList{"Space", "Alien World"};
        QTest::newRow("year as substring") << "" << "" << "2019" << 0.0 << QStringList{"Arabic Action", "Untagged"};
        QTest::newRow("rating 7") << "" << "" << "" << 7.0 << QStringList{"Heat", "Arabic Action", "Untagged", "Dragon"};
        // Untagged meets the search, the genre through its category and the year, but its rating 7
        // is below 8, so only the item rated 8.4 remains.
        QTest::newRow("all four") << "a" << "Action" << "2019" << 8.0 << QStringList{"Arabic Action"};
    }

    void keepsThePassingItems()
    {
        QFETCH(QString, search);
        QFETCH(QString, genre);
        QFETCH(QString, year);
        QFETCH(double, rating);
        const VodItemList items = catalogue();
        const CatalogueFilter filter({search, genre, year, rating}, categories, true);
        QTEST(names(items, filter.passingIndexes(items)), "kept");
    }

    void seriesAskTheGenreFileOnlyWithoutGenre()
    {
        VodItemList items;
        items.append(item("Lost", ""));
        items.append(item("Heat", "Crime"));
        const GenreLookup genres({{TmdbGenresService::genreKey(QStringLiteral("Lost")), QStringLiteral("Drama, Mystery")},
                                  {TmdbGenresService::genreKey(QStringLiteral("Heat")), QStringLiteral("Drama, Mystery")}});
        // Lost is kept through the looked-up Drama, while Heat has a genre of its own and the
        // lookup is not used for it. With the flag set to true the lookup counts for neither item.
        QCOMPARE(names(items, CatalogueFilter({{}, "Drama", {}, 0}, {}, false, genres).passingIndexes(items)), QStringList{"Lost"});
        QCOMPARE(names(items, CatalogueFilter({{}, "Drama", {}, 0}, {}, true, genres).passingIndexes(items)), QStringList{});
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated moc code has to be included
// here for the test to link.
QTEST_MAIN(TestCatalogueFilters)
#include "test_catalogue_filters.moc"

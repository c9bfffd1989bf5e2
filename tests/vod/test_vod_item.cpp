/*
 * Checks how one VOD title is read from the sources that supply it: a JSON map, a playlist entry
 * and the cached form. The data functions fill tables, and the test of the same name runs once for
 * each row. The two text helpers tested first, tag stripping and the year search, show up again in
 * the item readers, whose expected names lack the tag and whose year can come from the name. The
 * last test puts items into the compact list and expects equal items back.
 */
#include "vod/tmdb_genres_service.h"
#include "vod/vod_item.h"
#include "vod/vod_item_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class TestVodItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stripsOneProviderTag_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("brackets") << "[EN] The Movie" << "The Movie";
        QTest::newRow("bars") << "|AR| Film" << "Film";
        QTest::newRow("parentheses") << "(US) Show" << "Show";
        QTest::newRow("colon") << "NF: Series" << "Series";
        QTest::newRow("hyphenated colon") << "EN-US: Title" << "Title";
        // A dash alone does not end a tag, the colon does; this is why readsXtreamMaps expects the
        // name EN - Heat unchanged.
        QTest::newRow("dash tag without colon stays") << "EN - Title" << "EN - Title";
        QTest::newRow("4K prefix") << "4K-: Dune" << "Dune";
        QTest::newRow("only the first tag") << "[4K] [EN] Title" << "[EN] Title";
        // The rule goes by form alone: a leading word with a colon is cut even when it belongs to
        // the title.
        QTest::newRow("a word with a colon") << "Spider-Man: Homecoming" << "Homecoming";
        QTest::newRow("no tag") << "Mission Impossible" << "Mission Impossible";
        QTest::newRow("blank inside brackets") << "[Multi Audio] X" << "[Multi Audio] X";
        // The blanks before the bar keep the tag from matching, so only the outer blanks go.
        // Trimming before the match would give Amélie instead.
        QTest::newRow("trimmed") << "  |FR|   Amélie  " << "|FR|   Amélie";
        QTest::newRow("case kept") << "|ar| فيلم" << "فيلم";
    }

    void stripsOneProviderTag()
    {
        QFETCH(QString, title);
        QTEST(stripProviderPrefix(title), "stripped");
    }

    void findsTheFirstYear_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("year");
        QTest::newRow("in brackets") << "Heat (1995)" << "1995";
        // Whole words from 1900 to 2099 count, so 2049 is taken although it is part of the title.
        // X2000 has a letter in front, and 1899 and 2100 lie just outside the range.
        QTest::newRow("at the end") << "Blade Runner 2049" << "2049";
        QTest::newRow("after a prefix") << "|EN| Dune [2021] 4K" << "2021";
        QTest::newRow("first of two") << "Alien 1979 Remastered 2003" << "1979";
        QTest::newRow("not a year") << "Apollo 13" << "";
        QTest::newRow("inside a word") << "X2000" << "";
        QTest::newRow("before 1900") << "Movie 1899" << "";
        QTest::newRow("after 2099") << "Future 2100" << "";
    }

    void findsTheFirstYear()
    {
        QFETCH(QString, title);
        // No year is nullopt, turned into a null QString here; Qt compares that equal to the empty
        // text in the table.
        QTEST(extractYearFromTitle(title).value_or(QString()), "year");
    }

    void readsXtreamMaps_data()
    {
        QTest::addColumn<QJsonObject>("map");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QJsonObject>("expected");
        const QJsonObject movie{{"stream_id", 41},         {"name", "EN - Heat"},      {"container_extension", "mkv"},
                                {"category_id", "7"},      {"rating", 7.5},            {"stream_icon", "https://img.test/h.jpg"},
                                {"year", "1995"},          {"genre", "Crime, Drama"},  {"director", "Michael Mann"}};
        // Starts from a full set of defaults, so that a row names only the members it changes.
        // Absent values differ in form: rating, image, plot and year are null, the other texts are
        // empty and the ids are 0.
        const auto listing = [](QJsonObject changes) {
            QJsonObject expected{{"id", 0},         {"name", ""},           {"container_extension", ""},
                                 {"category_id", 0}, {"rating", QJsonValue::Null}, {"movie_image", QJsonValue::Null},
                                 {"plot_outline", QJsonValue::Null}, {"year", QJsonValue::Null}, {"duration", ""},
                                 {"director", ""},  {"cast", ""},           {"genre", ""}};
            for (auto it = changes.begin(); it != changes.end(); ++it)
                expected.insert(it.key(), it.value());
            return expected;
        };
        // Kinds change on the way: the category id given as text becomes the number 7, and the
        // rating given as the number 7.5 becomes text.
        QTest::newRow("full movie") << movie << true
                                    << listing({{"id", 41}, {"name", "EN - Heat"}, {"container_extension", "mkv"}, {"category_id", 7},
                                                {"rating", "7.5"}, {"movie_image", "https://img.test/h.jpg"}, {"year", "1995"},
                                                {"genre", "Crime, Drama"}, {"director", "Michael Mann"}});
        // What is missing at the top is looked up in the nested info, and cover stands in for the
        // missing stream_icon. The id comes from series_id, here a text.
        QTest::newRow("series from info") << QJsonObject{{"series_id", "9"}, {"name", "|AR| مسلسل"}, {"cover", "c.jpg"},
                                                         {"info", QJsonObject{{"plot_outline", "p"}, {"genre", "دراما"},
                                                                              {"duration", "45"}, {"cast", "A, B"}}}}
                                          << true
                                          << listing({{"id", 9}, {"name", "مسلسل"}, {"movie_image", "c.jpg"}, {"plot_outline", "p"},
                                                      {"genre", "دراما"}, {"duration", "45"}, {"cast", "A, B"}});
        // The release date is passed on whole, not cut down to 2010.
        QTest::newRow("release date as year") << QJsonObject{{"name", "X"}, {"releaseDate", "2010-05-14"}} << true
                                              << listing({{"name", "X"}, {"year", "2010-05-14"}});
        QTest::newRow("year from the name") << QJsonObject{{"name", "Alien 1979 Remastered"}} << true
                                            << listing({{"name", "Alien 1979 Remastered"}, {"year", "1979"}});
        // An empty year counts as missing, so the name is searched here as well.
        QTest::newRow("empty year from the name") << QJsonObject{{"name", "Heat (1995)"}, {"year", ""}} << true
                                                  << listing({{"name", "Heat (1995)"}, {"year", "1995"}});
        // Ids that are no numbers fall back to 0 and the item stays readable, whereas a number as
        // icon or name, further down, refuses the whole item.
        QTest::newRow("ids as junk") << QJsonObject{{"stream_id", "abc"}, {"category_id", true}} << true << listing({});
        QTest::newRow("null is absent") << QJsonObject{{"stream_icon", QJsonValue::Null}, {"cover", "b.jpg"}} << true
                                        << listing({{"movie_image", "b.jpg"}});
        QTest::newRow("number as icon") << QJsonObject{{"name", "X"}, {"stream_icon", 5}} << false << QJsonObject{};
        QTest::newRow("number as name") << QJsonObject{{"name", 12}} << false << QJsonObject{};
        // The first key that holds a value ends the search, so the wrong kind under cover goes
        // unnoticed. With a null stream_icon the search would reach it.
        QTest::newRow("later key unread") << QJsonObject{{"stream_icon", "a.jpg"}, {"cover", 3}} << true
                                          << listing({{"movie_image", "a.jpg"}});
    }

    void readsXtreamMaps()
    {
        QFETCH(QJsonObject, map);
        QFETCH(bool, readable);
        QFETCH(QJsonObject, expected);
        const std::optional<VodItem> item = VodItem::fromXtreamJson(map, true);
        QCOMPARE(item.has_value(), readable);
        // An unreadable map gives nullopt, which must not be dereferenced below.
        if (!readable)
            return;
        QCOMPARE(item->toJson(), expected);
    }

    void genreFileFillsMissingGenres()
    {
        // The entry is stored for Heat, yet the name [EN] Heat finds it, so the provider tag does
        // not get in the way of the lookup. A genre in the map wins over this table, and a title
        // found in neither keeps an empty genre.
        const GenreLookup genres({{TmdbGenresService::genreKey(QStringLiteral("Heat")), QStringLiteral("Crime")}});
        QCOMPARE(VodItem::fromXtreamJson({{"name", "[EN] Heat"}}, true, genres)->genre, QStringLiteral("Crime"));
        QCOMPARE(VodItem::fromXtreamJson({{"name", "Heat"}, {"genre", "Drama"}}, true, genres)->genre, QStringLiteral("Drama"));
        QCOMPARE(VodItem::fromXtreamJson({{"name", "Other"}}, true, genres)->genre, QString());
    }

    void readsPlaylistEntries()
    {
        PlaylistEntry entry = PlaylistEntry::create(QStringLiteral("Action"), QStringLiteral("plot"), QStringLiteral("logo.png"), {},
                                                    QStringLiteral("http://srv.test/movie/u/p/1.mp4"), QStringLiteral("Heat 1995"),
                                                    MediaType::movie);
        // 596 seconds are 9 minutes and 56 seconds; the rest is cut off, not rounded up to 10.
        entry.durationSecs = 596;
        const VodItem item = VodItem::fromPlaylistEntry(entry, true);
        QCOMPARE(item.dur, QStringLiteral("9m"));
        QCOMPARE(item.year, QStringLiteral("1995"));
        // For a playlist entry ext carries the whole stream address instead of a file extension.
        QCOMPARE(item.ext, entry.streamUrl);
        QCOMPARE(item.genre, QStringLiteral("Action"));
        QVERIFY(item.id > 0 && item.catId > 0);
        // A second parse of the same playlist gives the same ids.
        const PlaylistEntry again = PlaylistEntry::create(entry.category, {}, {}, {}, entry.streamUrl, entry.title, MediaType::movie);
        // Plot, logo and duration are absent from the second entry, so an id that depended on them
        // would differ here.
        QCOMPARE(VodItem::fromPlaylistEntry(again, true).id, item.id);
        entry.durationSecs.reset();
        QCOMPARE(VodItem::fromPlaylistEntry(entry, true).dur, QString());
    }

    void cacheFormRoundTrips()
    {
        VodItem item;
        item.id = 5;
        item.name = QStringLiteral("Sintel");
        item.ext = QStringLiteral("mp4");
        item.catId = 3;
        item.img = QStringLiteral("s.jpg");
        item.year = QStringLiteral("2010");
        item.genre = QStringLiteral("Fantasy");
        for (bool isMovie : {true, false}) {
            // The reader gets the kind as an argument, so the item's own flag has to match it for
            // the two to compare equal.
            item.isMovie = isMovie;
            QCOMPARE(VodItem::fromCacheJson(item.toCacheJson(), isMovie), item);
        }
        // Fields left unset, such as plot and rating, get a key too, so the number of keys does
        // not depend on the content.
        QCOMPARE(item.toCacheJson().keys().size(), 12);
        QCOMPARE(VodItem::fromCacheJson(QJsonValue(3), true), std::nullopt);
        // A cache entry with gaps: the id may be text, a missing ext becomes mp4 and the year is
        // taken from the name. Rating and image stay absent instead of turning into empty texts.
        const VodItem sparse = *VodItem::fromCacheJson(QJsonObject{{"id", "12"}, {"name", "Old 1931"}}, true);
        QCOMPARE(sparse.id, 12);
        QCOMPARE(sparse.ext, QStringLiteral("mp4"));
        QCOMPARE(sparse.year, QStringLiteral("1931"));
        QVERIFY(!sparse.rating && !sparse.img);
    }

    void compactListKeepsEveryField()
    {
        VodItem first;
        first.id = 1;
        first.name = QStringLiteral("Ünïcode ✓");
        first.rating = QStringLiteral("");
        // The two items differ in kind as well as in text, so the list has to keep the flag for
        // each item and not once for the whole.
        VodItem second = first;
        second.id = 2;
        second.isMovie = false;
        second.plot = QStringLiteral("p");
        VodItemList a;
        a.append(first);
        VodItemList b;
        b.append(second);
        a.append(b);
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(0), first);
        QCOMPARE(a.at(1), second);
        // pick builds a new list from the chosen indexes, so index 1 of the old list is index 0 of
        // the new one.
        QCOMPARE(a.pick({1}).at(0), second);
        // An empty text stays present, an absent one absent.
        QCOMPARE(a.at(0).rating, QString());
        QVERIFY(!a.at(0).plot);
    }
};

QTEST_MAIN(TestVodItem)
#include "test_vod_item.moc"

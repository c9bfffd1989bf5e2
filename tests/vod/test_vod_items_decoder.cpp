/*
 * Compares decodeVodItems, which turns a raw JSON body into a VodItemList, with
 * VodItem::fromXtreamJson applied to the parsed objects one by one. The reference path goes
 * through QJsonDocument, and both results must be equal item for item, so a change in what one
 * reader accepts has to be made in the other too. Further tables cover odd value shapes, the log
 * lines for skipped input and bodies that must fail as a whole. The log test counts lines captured
 * by SecretGuard, which is installed before the first test runs.
 */
#include "fixtures/secret_guard.h"
#include "vod/tmdb_genres_service.h"
#include "vod/vod_items_decoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// Shapes of real panels: ids as text, a nested info, nulls, members of the wrong kind, a non-object.
const QByteArray body = "["
    "{\"stream_id\":\"41\",\"name\":\"|EN| Heat (1995)\",\"category_id\":7,\"rating\":7.5,\"stream_icon\":null,\"cover\":\"c.jpg\","
    "\"container_extension\":\"mkv\",\"added\":\"1600000000\",\"genre\":\"Crime\",\"director\":\"Mann\",\"unknown\":{\"a\":[1,2]}},"
    "{\"series_id\":9,\"name\":\"مسلسل 2019\",\"info\":{\"plot_outline\":\"p\",\"genre\":\"دراما\",\"duration\":45},\"category_id\":\"3\"},"
    "{\"stream_id\":5,\"name\":\"Bad icon\",\"stream_icon\":5},"
    "7,"
    "{\"movie_id\":\"x\",\"name\":\"No Genre Here\",\"releaseDate\":\"2010-05-14\",\"episode_run_time\":\"50\"},"
    "{\"stream_id\":6,\"name\":\"Adult\",\"is_adult\":\"1\",\"category_name\":\"XXX\"}"
    ",{\"name\":\"Spider-Man: Homecoming\",\"rating\":7.0,\"year\":2017}"
    ",{\"name\":\"  [4K] [EN]  Title  \",\"rating\":true,\"releaseDate\":null,\"info\":[1]}"
    ",{\"name\":\"X2000 Apollo 13 1999_ 2001\",\"stream_icon\":\"a.jpg\",\"cover\":5,\"category_id\":\" 12 \"}"
    ",{\"name\":\"|FR| Amélie 2001\",\"year\":\"\",\"stream_id\":null,\"movie_id\":3.0}"
    ",{\"name\":\"(US)Show\",\"episode_run_time\":55,\"info\":{\"year\":1999,\"director\":\"D\"}}"
    "]";

// What the record reader makes of every object of the body, the reference for the list decoder.
QList<VodItem> recordsOf(const QByteArray &body)
{
    // A body that QJsonDocument cannot parse gives an empty list here and no error, so this
    // reference suits readable bodies only.
    QList<VodItem> records;
    for (const QJsonValue &value : QJsonDocument::fromJson(body).array()) {
        // Without this test toObject would turn a number or a text into an empty map, and an empty
        // map reads as an item with id 0.
        if (!value.isObject())
            continue;
        if (std::optional<VodItem> item = VodItem::fromXtreamJson(value.toObject(), true, {}))
            records.append(*item);
    }
    return records;
}

// Copies the compact list out into a QList, so that it can be compared with the reference in one
// go.
QList<VodItem> itemsOf(const VodItemList &list)
{
    QList<VodItem> items;
    for (qsizetype index = 0; index < list.size(); ++index)
        items.append(list.at(index));
    return items;
}
} // namespace

class TestVodItemsDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void readsAsTheRecordReaderDoes()
    {
        // Drops items marked as adult and ignores the category name. The mark arrives as text in
        // the body above, so it is read as an integer; a missing mark counts as 0 and the item
        // stays.
        const ListItemFilter keep = [](const JsonField &, const JsonField &isAdult) {
            return JsonRead::integerOr(isAdult, 0) != 1;
        };
        const GenreLookup genres({{TmdbGenresService::genreKey(QStringLiteral("No Genre Here")), QStringLiteral("Drama")}});
        QList<VodItem> expected;
        for (const QJsonValue &value : QJsonDocument::fromJson(body).array()) {
            const QJsonObject object = value.toObject();
            // The record reader takes no filter, so the loop applies it to the raw members before
            // the item is read.
            if (!value.isObject() || !keep(JsonField::from(object.value("category_name")), JsonField::from(object.value("is_adult"))))
                continue;
            if (std::optional<VodItem> item = VodItem::fromXtreamJson(object, false, genres))
                expected.append(*item);
        }
        // Of the eleven elements three drop out: the number 7, the item whose icon is a number and
        // the adult one. Without this count two empty lists would pass as equal.
        QCOMPARE(expected.size(), 8);
        const Result<VodItemList> decoded = decodeVodItems(body, false, keep, genres).result();
        QVERIFY2(decoded, qPrintable(decoded.error()));
        QList<VodItem> items;
        for (qsizetype index = 0; index < decoded.value().size(); ++index)
            items.append(decoded.value().at(index));
        QCOMPARE(items, expected);
        // The item sits at index 2 because the bad icon and the bare number before it take no
        // place in the list.
        QCOMPARE(items.at(2).genre, QStringLiteral("Drama"));
    }

    // Shapes servers send, each read as the record reader reads it; the ids are checked besides.
    void readsEveryShapeAsTheRecordReaderDoes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<qint64>>("ids");
        // 9007199254740993 is 2^53 + 1, which a double rounds to 9007199254740992, so ids must not
        // pass through one. 9223372036854775807 is the largest qint64, and 18446744073709551615 no
        // longer fits and becomes 0.
        QTest::newRow("ids beyond 2^53") << QByteArray(
            R"([{"stream_id":9007199254740993,"name":"A","category_id":"9007199254740995"},)"
            R"({"stream_id":"9223372036854775807","name":"B","category_id":9223372036854775807},)"
            R"({"stream_id":-9007199254740993,"name":"C"},{"series_id":18446744073709551615,"name":"D"}])")
            << QList<qint64>{9007199254740993, 9223372036854775807, -9007199254740993, 0};
        // A whole number written as 3.0 is a valid id, while 3.5, the text 41x and true give 0.
        // The ratings 7, -0.25 and 1.0e-7 have to become the same text in both readers.
        QTest::newRow("numbers as text and as numbers") << QByteArray(
            R"([{"stream_id":"41","name":"A","rating":"7.5","year":2017,"episode_run_time":55,"category_id":" 12 "},)"
            R"({"stream_id":41,"name":"B","rating":7.5,"year":"2017","episode_run_time":"55","category_id":12},)"
            R"({"stream_id":3.0,"name":"C","rating":7,"releaseDate":1e3,"category_id":"12a"},)"
            R"({"stream_id":3.5,"name":"D","rating":-0.25,"year":true},{"stream_id":"41x","name":"E","rating":1.0e-7},)"
            R"({"stream_id":true,"name":"F","info":{"year":1999,"duration":"01:30:00","episode_run_time":40}}])")
            << QList<qint64>{41, 41, 3, 0, 0, 0};
        // A null gives the next key its turn, so movie_id 7 takes the place of stream_id. The
        // empty map still counts as an item, with id 0.
        QTest::newRow("null fields") << QByteArray(
            R"([{"name":null,"stream_id":null,"movie_id":7,"rating":null,"stream_icon":null,"cover":"c.jpg","plot":null,)"
            R"("info":null,"year":null,"releaseDate":"2001","genre":null,"director":null,"cast":null,)"
            R"("container_extension":null,"category_id":null,"episode_run_time":null},)"
            R"({"name":"Only a name"},{},{"name":"N","info":{"genre":null,"year":null,"plot_outline":null}}])")
            << QList<qint64>{7, 0, 0, 0};
        // Items 2, 4, 5 and 7 hold the wrong kind in a text member and drop out without harming
        // their neighbours. Item 6 stays: its own director is found first, so the number in its
        // info does not matter.
        QTest::newRow("a bad item among good ones") << QByteArray(
            R"([{"stream_id":1,"name":"Good"},{"stream_id":2,"name":5},{"stream_id":3,"name":"Good"},)"
            R"({"stream_id":4,"name":"List plot","plot":["a"]},{"stream_id":5,"name":"Bad info","info":{"director":7}},)"
            R"({"stream_id":6,"name":"Top first","director":"D","info":{"director":7}},null,"text",[1],)"
            R"({"stream_id":7,"name":"Map cover","cover":{"a":1}}])")
            << QList<qint64>{1, 3, 6};
        // One key spells a letter of name as an escape and the id 42 is written as two escaped
        // digits, so keys and values both have to be unescaped before they are matched or
        // converted.
        QTest::newRow("escapes") << QByteArray(
            "[{\"na\\u006de\":\"Caf\\u00e9 \\\"Noir\\\" 1999\",\"stream_icon\":\"http:\\/\\/i.test\\/a.png\","
            "\"plot\":\"line\\nbreak \\\\ back\",\"x\\\"y\":\"a\\\"b\",\"genre\":\"\\u062f\\u0631\\u0627\\u0645\\u0627\","
            "\"stream_id\":\"\\u0034\\u0032\"},{\"name\":\"Plain\",\"stream_id\":43,\"cast\":\"A \\/ B\"}]")
            << QList<qint64>{42, 43};
        // simdjson refuses escapes JSON does not have; the Qt reader takes them, as before.
        QTest::newRow("unknown escapes") << QByteArray(
            R"([{"name":"\q","stream_id":1,"added":"\x"},{"name":"a","\q":1,"stream_id":2}])")
            << QList<qint64>{1, 2};
        // Blanks, tabs and line breaks stand on both sides of colons and commas, so a reader that
        // expects a value right after its colon would miss some.
        QTest::newRow("spaces between tokens") << QByteArray(
            "[ {\"name\" : \"A 2001\" , \"stream_id\"\t:\t\"1\" ,\r\n \"plot\" : \"p\"\n} ,\n {\"name\":\"B\" , \"genre\" : null } ]")
            << QList<qint64>{1, 0};
        // A map or list under rating, year, run time or release date does not cost the item,
        // unlike one under plot or cover in the row of bad items.
        QTest::newRow("members that are maps or lists") << QByteArray(
            R"([{"stream_id":1,"name":"A","rating":{"a":[1,2]},"year":[2001],"episode_run_time":{"m":5}},)"
            R"({"stream_id":2,"name":"B","info":[1],"releaseDate":{"y":1}},{"stream_id":3,"name":"C","info":{"year":{"y":1}}}])")
            << QList<qint64>{1, 2, 3};
        // A QJsonObject holds one value for each key, so the decoder has to settle on the same
        // one, for a repeated info as well as for plain texts.
        QTest::newRow("a key twice") << QByteArray(
            R"([{"stream_id":1,"name":"First","name":"Second","info":{"genre":"G1"},"info":{"director":"D2"}},)"
            R"({"stream_id":2,"name":"N","info":{"cast":"C1","cast":"C2"}}])")
            << QList<qint64>{1, 2};
        // The number has 24 digits and gives id 0; the item after it must still be read in full,
        // accent included.
        QTest::newRow("integer beyond 64 bits") << QByteArray(
            R"([{"stream_id":123456789012345678901234,"name":"Huge"},{"stream_id":"12","name":"Small","plot":"é"}])")
            << QList<qint64>{0, 12};
    }

    void readsEveryShapeAsTheRecordReaderDoes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<qint64>, ids);
        const Result<VodItemList> decoded = decodeVodItems(body, true).result();
        QVERIFY2(decoded, qPrintable(decoded.error()));
        const QList<VodItem> items = itemsOf(decoded.value());
        QCOMPARE(items, recordsOf(body));
        QList<qint64> decodedIds;
        for (const VodItem &item : items)
            decodedIds.append(item.id);
        // A fault common to both readers would pass the comparison above, but not these ids
        // written out by hand.
        QCOMPARE(decodedIds, ids);
    }

    // Skipped elements and unreadable items are logged once, whichever reader decides the body.
    void logsWhatItSkips_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::newRow("fast reader") << QByteArray();
        QTest::newRow("fallback reader") << QByteArray(R"(,{"stream_id":123456789012345678901234,"name":"Huge"})");
    }

    void logsWhatItSkips()
    {
        QFETCH(QByteArray, extra);
        // Lines captured during the row before would otherwise be counted again.
        SecretGuard::clearCaptured();
        // Element 1 is no map and is logged by its position; element 2 is a map with a list as its
        // name and is logged only as part of a count. The extra element brings its own comma.
        const QByteArray body = R"([{"name":"A"},7,{"name":["bad"]},{"name":"B"})" + extra + "]";
        const Result<VodItemList> decoded = decodeVodItems(body, true).result();
        QVERIFY2(decoded, qPrintable(decoded.error()));
        // The huge id does not make its item unreadable, so the second row ends up with three
        // items.
        QCOMPARE(decoded.value().size(), extra.isEmpty() ? 2 : 3);
        // A body tried by one reader and then handed to the other could be logged twice, which a
        // count of 1 rules out. The longer text below also fixes the position, counted from 0.
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("get_vod_streams: skipped element")), 1);
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("get_vod_streams: skipped element 1, expected a map, got number")), 1);
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("skipped 1 unreadable items")), 1);
    }

    void refusesWhatIsNoList_data()
    {
        QTest::addColumn<QByteArray>("body");
        // An empty text in this column leaves the wording open: the test then asks only for a
        // failure with some message.
        QTest::addColumn<QString>("error");
        QTest::newRow("map") << QByteArray("{\"a\":1}") << "Expected List, got map";
        QTest::newRow("text") << QByteArray("\"x\"") << "Expected List, got text";
        // The first item is complete, but a body cut short gives an error and no partial list.
        QTest::newRow("cut") << QByteArray("[{\"name\":\"a\"},{\"na") << "";
        QTest::newRow("cut inside a list") << QByteArray(R"([{"name":"a"},{"name":"b","category_ids":[1,2)") << "";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("not JSON") << QByteArray("<html>502 Bad Gateway</html>") << "";
        // Members that are not kept are still read through: a fault there fails the body.
        QTest::newRow("bad list in a member not kept") << QByteArray(R"([{"name":"a","category_ids":[1,,2]}])") << "";
        QTest::newRow("bad literal in a member not kept") << QByteArray(R"([{"name":"a","custom_sid":nul}])") << "";
        // The element would be skipped for not being a map, yet its text must still be valid JSON.
        QTest::newRow("bad number in a skipped element") << QByteArray(R"([1.2.3,{"name":"a"}])") << "";
        QTest::newRow("bad map in the info") << QByteArray(R"([{"name":"a","info":{"year":}}])") << "";
        // Reading has to go on past the closing bracket, or the second list would be dropped in
        // silence.
        QTest::newRow("something after the list") << QByteArray(R"([{"name":"a"}] [{"name":"b"}])") << "";
    }

    void refusesWhatIsNoList()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const Result<VodItemList> decoded = decodeVodItems(body, true).result();
        QVERIFY(!decoded);
        if (!error.isEmpty())
            QCOMPARE(decoded.error(), error);
        QVERIFY(!decoded.error().isEmpty());
    }
};

QTEST_MAIN(TestVodItemsDecoder)
#include "test_vod_items_decoder.moc"

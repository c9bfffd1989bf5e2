/*
 * Checks how categories, live channels, guide entries and playlist entries are built from server
 * JSON and playlist data. Channel rows take two routes, LiveChannel::fromJson on a parsed object
 * and decodeLiveChannels on raw bytes, and the results are compared, so a rule changed in one
 * reader must be changed in the other. Log lines are counted through SecretGuard, which init()
 * empties before each test. The time zone is set once, before the tests run, because guide times
 * are formatted in local time.
 */
#include "accounts/models/category.h"
#include "accounts/models/epg_entry.h"
#include "accounts/models/json_field.h"
#include "accounts/models/json_list_reader.h"
#include "accounts/models/live_channel.h"
#include "accounts/models/live_channel_list.h"
#include "accounts/models/live_channels_decoder.h"
#include "accounts/models/playlist_entry.h"
#include "accounts/models/string_key_entry.h"
#include "core/stable_hash.h"
#include "fixtures/secret_guard.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <ctime>

namespace {
QJsonObject object(const char *json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("bad test JSON: %s", json);
    return document.object();
}

// Runs the decoder inside a coroutine and blocks until its result is there. The body and filter
// are passed as parameters and not captured: parameters are moved into the coroutine frame and
// live as long as it does, while captures live only in the lambda object.
Result<LiveChannelList> decodeAwaited(QByteArray body, ListItemFilter keep = {})
{
    return QCoro::waitFor([](QByteArray body, ListItemFilter keep) -> QCoro::Task<Result<LiveChannelList>> {
        co_return co_await decodeLiveChannels(std::move(body), std::move(keep));
    }(std::move(body), std::move(keep)));
}

// Expands the compact list into whole records through at(), so that it can be compared with a
// plain QList in one step.
QList<LiveChannel> records(const LiveChannelList &list)
{
    QList<LiveChannel> channels;
    for (qsizetype i = 0; i < list.size(); ++i)
        channels.append(list.at(i));
    return channels;
}

// The row accessors a list view reads must tell what the record holds.
bool rowMatchesRecord(const LiveChannelList &list, qsizetype i)
{
    const LiveChannel channel = list.at(i);
    return list.streamId(i) == channel.stream_id && list.categoryId(i) == channel.category_id
           && list.name(i) == channel.name && list.streamIcon(i) == channel.stream_icon;
}

// Encodes the UTF-8 bytes of the text, so "News" becomes "TmV3cw==".
QString base64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// Counts lines, not occurrences: a line that holds the text twice counts once. The list is kept in
// a variable so that begin() and end() belong to the same one.
int linesContaining(const QString &text)
{
    const QStringList lines = SecretGuard::captured();
    return int(std::count_if(lines.begin(), lines.end(), [&](const QString &line) { return line.contains(text); }));
}

// A panel item as servers send it: numbers as text, a null icon, a category list, keys we do not keep.
const char *const panelItem =
    R"({"num":"1","name":"UK: BBC One FHD","stream_type":"live","stream_id":"100","stream_icon":null,)"
    R"("epg_channel_id":"bbc1.uk","added":"1609459200","is_adult":"0","category_id":"12","category_ids":[12,40],)"
    R"("custom_sid":null,"tv_archive":"1","direct_source":"","tv_archive_duration":7,"thumbnail":""})";

// Leaves description, logo and raw attributes unset. create() takes the group first and the title
// after the address, so the order here is not the order there, and a mix-up of these texts would
// still compile.
PlaylistEntry entry(const QString &title, const QString &url, const QString &group)
{
    return PlaylistEntry::create(group, std::nullopt, std::nullopt, {}, url, title, MediaType::live);
}
} // namespace

class TestContentModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A zone without summer time and a half-hour offset: local and UTC never agree by accident.
        qputenv("TZ", "Asia/Kolkata");
        // Makes the C library take up the changed variable, so it has to run before any local time
        // is computed.
        tzset();
        SecretGuard::install();
    }

    void init() { SecretGuard::clearCaptured(); }

    void category_data()
    {
        QTest::addColumn<QByteArray>("json");
        // A row value must have exactly the type of its column, so the ids carry LL; a plain 17
        // would be an int and stop the test. Bare literals are fine for the name, as QTest turns
        // them into QString.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("id as text") << QByteArray(R"({"category_id":"17","category_name":"News"})") << 17LL << "News";
        QTest::newRow("id as number") << QByteArray(R"({"category_id":17,"category_name":"News"})") << 17LL << "News";
        // Spaces around the digits are ignored.
        QTest::newRow("id padded") << QByteArray(R"({"category_id":" 42 "})") << 42LL << "";
        QTest::newRow("id not a number") << QByteArray(R"({"category_id":"abc"})") << 0LL << "";
        // A fraction is refused, not cut: "1.5" gives 0 and not 1.
        QTest::newRow("id with a fraction") << QByteArray(R"({"category_id":"1.5"})") << 0LL << "";
        QTest::newRow("null name") << QByteArray(R"({"category_id":"3","category_name":null})") << 3LL << "";
        // A number is not turned into text here, so the name falls back to empty.
        QTest::newRow("name of the wrong type") << QByteArray(R"({"category_id":"3","category_name":5})") << 3LL << "";
        QTest::newRow("nothing") << QByteArray("{}") << 0LL << "";
    }

    void category()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QCOMPARE(Category::fromJson(object(json.constData())), (Category{id, name}));
    }

    // Each row goes through both readers: LiveChannel::fromJson and the fast list decoder must agree.
    void liveChannel_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Holds the complete toJson() result, so a key that should be absent fails the comparison
        // just as a wrong value does.
        QTest::addColumn<QByteArray>("expected");
        // The ids arrive as text and leave as numbers, while added stays text. The empty
        // direct_source is kept as present, the null icon becomes empty text, and keys such as num
        // and tv_archive are dropped.
        QTest::newRow("panel item") << QByteArray(panelItem)
            << QByteArray(R"({"stream_id":100,"name":"UK: BBC One FHD","container_extension":"","stream_type":"live",)"
                          R"("is_adult":0,"direct_time_shift":"0","category_id":12,"stream_url":"",)"
                          R"("added":"1609459200","direct_source":"","stream_icon":""})");
        // Shows the seven keys that are written even when the source has none: ids are 0, texts
        // are empty and direct_time_shift is "0". The other keys appear only when the source gives
        // a usable value.
        QTest::newRow("empty object") << QByteArray("{}")
            << QByteArray(R"({"stream_id":0,"name":"","container_extension":"","direct_time_shift":"0",)"
                          R"("category_id":0,"stream_url":"","stream_icon":""})");
        // The result equals that of the empty object, so a null counts the same as a missing key.
        QTest::newRow("nulls are absent")
            << QByteArray(R"({"stream_id":null,"name":null,"stream_type":null,"episode_id":null,"is_adult":null,)"
                          R"("direct_time_shift":null,"stream_title":null,"stream_icon":null,"added":null})")
            << QByteArray(R"({"stream_id":0,"name":"","container_extension":"","direct_time_shift":"0",)"
                          R"("category_id":0,"stream_url":"","stream_icon":""})");
        // A field that always appears falls back to its default, so stream_id is 0, while an
        // optional one disappears, like episode_id. Here name and stream_type refuse a number,
        // unlike the fields of the next row, which take any value.
        QTest::newRow("wrong types take the default")
            << QByteArray(R"({"stream_id":"abc","name":42,"container_extension":true,"stream_type":7,)"
                          R"("episode_id":"x","is_adaptive":[1],"is_adult":"yes","category_id":{"id":1}})")
            << QByteArray(R"({"stream_id":0,"name":"","container_extension":"","direct_time_shift":"0",)"
                          R"("category_id":0,"stream_url":"","stream_icon":""})");
        // These fields keep the text form of whatever arrives: 12.5 becomes "12.5", true becomes
        // "true", and lists and objects become compact JSON. Object keys come out sorted, so b
        // before a in the source is a before b in the result. QJsonObject orders keys this way,
        // and the fast decoder has to match it.
        QTest::newRow("text forms of any value")
            << QByteArray(R"({"direct_time_shift":1,"stream_title":12.5,"custom_rating":true,)"
                          R"("category_info":{"b":[1,2],"a":"x"},"stream_url":["u"],"added":1609459200,)"
                          R"("stream_display_icon":"","direct_source":false,"stream_icon":3})")
            << QByteArray(R"({"stream_id":0,"name":"","container_extension":"","direct_time_shift":"1",)"
                          R"("stream_title":"12.5","category_id":0,"custom_rating":"true","stream_display_icon":"",)"
                          "\"stream_url\":\"[\\\"u\\\"]\",\"added\":\"1609459200\","
                          "\"category_info\":\"{\\\"a\\\":\\\"x\\\",\\\"b\\\":[1,2]}\","
                          R"("direct_source":"false","stream_icon":"3"})");
        // The padded " 0 " gives a present 0, which is written out. Zero and absent are different
        // results for an optional integer.
        QTest::newRow("optional integers as numbers and text")
            << QByteArray(R"({"episode_id":5,"is_adaptive":"1","is_adult":" 0 "})")
            << QByteArray(R"({"stream_id":0,"name":"","container_extension":"","episode_id":5,"is_adaptive":1,)"
                          R"("is_adult":0,"direct_time_shift":"0","category_id":0,"stream_url":"","stream_icon":""})");
        // The number 12.0 is accepted as 12, but the text "7.0" is not, so category_id is 0. The
        // 3.5 leaves episode_id absent, and 2.0 in a text field is written "2".
        QTest::newRow("whole doubles are integers, fractions are not")
            << QByteArray(R"({"stream_id":12.0,"category_id":"7.0","episode_id":3.5,"added":2.0})")
            << QByteArray(R"({"stream_id":12,"name":"","container_extension":"","direct_time_shift":"0",)"
                          R"("category_id":0,"stream_url":"","added":"2","stream_icon":""})");
        // 9007199254740993 is 2^53 + 1, which a double cannot hold. A reader that went through
        // double would return 9007199254740992.
        QTest::newRow("64-bit ids stay exact")
            << QByteArray(R"({"stream_id":9007199254740993,"category_id":"-9223372036854775808"})")
            << QByteArray(R"({"stream_id":9007199254740993,"name":"","container_extension":"","direct_time_shift":"0",)"
                          R"("category_id":-9223372036854775808,"stream_url":"","stream_icon":""})");
        // simdjson refuses this document, so the decoder's fallback reader answers.
        QTest::newRow("beyond 64 bits")
            << QByteArray(R"({"stream_id":123456789012345678901234,"added":123456789012345678901234})")
            << QByteArray(R"({"stream_id":0,"name":"","container_extension":"","direct_time_shift":"0",)"
                          R"("category_id":0,"stream_url":"","added":"1.2345678901234569e+23","stream_icon":""})");
        // Both ends of the 64-bit range must pass unchanged through required ids, optional
        // integers and text fields. A detour through double would round the largest value up, out
        // of range.
        QTest::newRow("largest and smallest 64-bit values, as numbers and as text")
            << QByteArray(R"({"stream_id":9223372036854775807,"category_id":"-9223372036854775808",)"
                          R"("episode_id":-9223372036854775808,"is_adaptive":"9223372036854775807",)"
                          R"("direct_time_shift":-9223372036854775808,"added":9223372036854775807})")
            << QByteArray(R"({"stream_id":9223372036854775807,"name":"","container_extension":"",)"
                          R"("episode_id":-9223372036854775808,"is_adaptive":9223372036854775807,)"
                          R"("direct_time_shift":"-9223372036854775808","category_id":-9223372036854775808,)"
                          R"("stream_url":"","added":"9223372036854775807","stream_icon":""})");
        // Empty text is a value and null is not: optional keys stay in the result, and
        // direct_time_shift stays empty instead of taking its default "0".
        QTest::newRow("empty texts stay present")
            << QByteArray(R"({"name":"","stream_type":"","direct_time_shift":"","stream_title":"","stream_icon":""})")
            << QByteArray(R"({"stream_id":0,"name":"","container_extension":"","stream_type":"","direct_time_shift":"",)"
                          R"("stream_title":"","category_id":0,"stream_url":"","stream_icon":""})");
        // At 200000 characters the name is longer than a 16-bit length can express, which tops out
        // at 65535.
        const QByteArray longName(200000, 'n');
        QTest::newRow("a very long text")
            << QByteArray("{\"name\":\"" + longName + "\"}")
            << QByteArray("{\"stream_id\":0,\"name\":\"" + longName + "\",\"container_extension\":\"\",\"direct_time_shift\":\"0\","
                          "\"category_id\":0,\"stream_url\":\"\",\"stream_icon\":\"\"}");
        // The first character takes two UTF-16 units but four UTF-8 bytes, so a length counted in
        // the wrong unit would cut or shift the text. The escaped NUL shows that text does not end
        // at a zero character.
        QTest::newRow("text beyond the basic plane")
            << QByteArray(R"({"name":"\ud83d\udcfa TV \u4e2d\u6587","stream_title":"\u0000"})")
            << QByteArray("{\"stream_id\":0,\"name\":\"\xF0\x9F\x93\xBA TV \xE4\xB8\xAD\xE6\x96\x87\",\"container_extension\":\"\","
                          "\"direct_time_shift\":\"0\",\"stream_title\":\"\\u0000\",\"category_id\":0,\"stream_url\":\"\","
                          "\"stream_icon\":\"\"}");
        // The source escapes its slashes and quotes; the record has to hold the plain characters.
        QTest::newRow("escapes and non-Latin text")
            << QByteArray("{\"name\":\"\\u0642\\u0646\\u0627\\u0629 \\\"1\\\"\",\"stream_icon\":\"http:\\/\\/cdn.test\\/a.png\"}")
            << QByteArray("{\"stream_id\":0,\"name\":\"قناة \\\"1\\\"\",\"container_extension\":\"\",\"direct_time_shift\":\"0\","
                          "\"category_id\":0,\"stream_url\":\"\",\"stream_icon\":\"http://cdn.test/a.png\"}");
    }

    void liveChannel()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, expected);
        const LiveChannel channel = LiveChannel::fromJson(object(json.constData()));
        QCOMPARE(channel.toJson(), object(expected.constData()));

        // The compact list, filled by the fast decoder between two other channels.
        const QByteArray neighbour = R"({"stream_id":1,"name":"\u00e9"})";
        // The row under test sits between two known channels. If its fields or text lengths
        // spilled over, the last neighbour would read wrongly, and the non-ASCII letter in that
        // name makes a shift by a byte show.
        const Result<LiveChannelList> decoded = decodeAwaited('[' + neighbour + ',' + json + ',' + neighbour + ']');
        QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
        QCOMPARE(decoded.value().size(), 3);
        QCOMPARE(decoded.value().at(1), channel);
        QCOMPARE(decoded.value().at(2).name, QStringLiteral("é"));
        QVERIFY(rowMatchesRecord(decoded.value(), 1));

        // A record put into a list comes back as it was.
        LiveChannelList appended = decoded.value();
        appended.append(channel);
        QCOMPARE(appended.at(3), channel);
        // The append went to a copy, so the list it was copied from must still have three rows.
        QCOMPARE(decoded.value().size(), 3);
    }

    void liveChannelSurvivesItsMapForm()
    {
        // Sets every key that toJson() can write in these tests. The text values all differ, so
        // two text fields swapped in either direction would show.
        const char *json = R"({"stream_id":7,"name":"N","container_extension":"ts","episode_id":1,"stream_type":"live",)"
                           R"("is_adaptive":0,"is_adult":1,"direct_time_shift":"2","stream_title":"T","category_id":3,)"
                           R"("custom_rating":"R","stream_display_icon":"D","stream_url":"U","added":"A",)"
                           R"("category_info":"C","direct_source":"S","stream_icon":"I"})";
        const LiveChannel channel = LiveChannel::fromJson(object(json));
        QCOMPARE(channel.toJson(), object(json));
        QCOMPARE(LiveChannel::fromJson(channel.toJson()), channel);
    }

    // Bad elements are skipped and logged by both readers, and the rest keep their order.
    void listKeepsEveryGoodElement()
    {
        QByteArray body = "[";
        // Covers the first and last positions and two in between. The entry of bad with the same
        // index goes to each position, so the null lands at 17 and the list at 999.
        const QList<int> badAt{0, 17, 500, 999};
        const QByteArrayList bad{"5", "null", "\"text\"", "[1,2]"};
        for (int i = 0; i < 1000; ++i) {
            if (i)
                body += ',';
            // Gives -1 for a good position and otherwise the index into bad; i = 17 gives 1, which
            // is "null". Good elements carry their own position as stream_id, so a lost or moved
            // one can be told by its id.
            const qsizetype which = badAt.indexOf(i);
            body += which >= 0 ? bad[which] : "{\"stream_id\":\"" + QByteArray::number(i) + "\",\"name\":\"C\"}";
        }
        body += ']';

        const Result<LiveChannelList> decoded = decodeAwaited(body);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
        // The second route parses the whole body with Qt and converts element by element. Its log
        // lines start with "test", which keeps them apart from those of the decoder.
        const QList<LiveChannel> viaQt = readObjectList(QJsonDocument::fromJson(body).array(), QStringLiteral("test"),
                                                        LiveChannel::fromJson);
        QCOMPARE(records(decoded.value()), viaQt);
        // 1000 elements less the 4 bad ones.
        QCOMPARE(viaQt.size(), 996);
        // A filtered view is a list of positions into the compact list.
        const LiveChannelList &list = decoded.value();
        // The filter gets a row in the compact list, not a position in the source. Elements 0 and
        // 17 were skipped, so id 100 sits at row 98. Ten ids from 0 to 999 divide by 100, and 0
        // and 500 are among the bad elements, which leaves eight.
        const QList<qsizetype> everyHundredth = indexesWhere(list, [&list](qsizetype row) { return list.streamId(row) % 100 == 0; });
        QCOMPARE(everyHundredth.size(), 8);
        QCOMPARE(list.streamId(everyHundredth.first()), 100);
        QList<qint64> ids;
        for (const LiveChannel &channel : viaQt)
            ids.append(channel.stream_id);
        // The ids run from 1 to 998, because positions 0 and 999 hold bad elements.
        QCOMPARE(ids.first(), 1);
        QCOMPARE(ids.last(), 998);
        QVERIFY(std::is_sorted(ids.begin(), ids.end()));
        QVERIFY(!ids.contains(17) && !ids.contains(500));
        QCOMPARE(linesContaining(QStringLiteral("get_live_streams: skipped element")), 4);
        // The logged number is the position in the source list, with skipped elements counted, and
        // the message names the type that was found.
        QCOMPARE(linesContaining(QStringLiteral("get_live_streams: skipped element 17, expected a map, got null")), 1);
        QCOMPARE(linesContaining(QStringLiteral("test: skipped element 999, expected a map, got list")), 1);
    }

    // The filter sees each item's category_name and is_adult; what it refuses leaves no trace in
    // the list, and both readers (simdjson, and the fallback for numbers beyond 64 bits) apply it.
    void decoderLeavesOutWhatTheFilterRefuses_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::newRow("fast reader") << QByteArray();
        // The huge number has two jobs: it sends the body to the fallback reader, and its own item
        // must still come through with the name "Huge".
        QTest::newRow("fallback reader") << QByteArray(R"(,{"stream_id":123456789012345678901234,"name":"Huge"})");
    }

    void decoderLeavesOutWhatTheFilterRefuses()
    {
        QFETCH(QByteArray, extra);
        const QByteArray body = R"([{"name":"Kept one","category_name":"News"},)"
                                R"({"name":"Refused for its category","category_name":"XXX Night","stream_icon":"http://i/x.png"},)"
                                R"({"name":"Refused for is_adult","is_adult":"1"},)"
                                R"({"name":"Kept two","is_adult":0,"category_name":{"adult":false},"stream_icon":"http://i/2.png"})"
                                + extra + "]";
        QStringList seen;
        // Returns true to keep an item. It records each call in seen, which it holds by reference;
        // that works because decodeAwaited returns only after the decoding is done. A "-" in the
        // record marks an absent is_adult.
        const ListItemFilter keep = [&seen](const JsonField &categoryName, const JsonField &isAdult) {
            const QString name = JsonRead::textFormOr(categoryName, {});
            seen.append(name + QLatin1Char('/') + JsonRead::textFormOr(isAdult, QStringLiteral("-")));
            // The comparison is on the text form, so is_adult may be a number or text; an absent
            // one gives empty text and passes.
            return !name.contains(QStringLiteral("XXX")) && JsonRead::textFormOr(isAdult, {}) != QLatin1String("1");
        };
        const Result<LiveChannelList> decoded = decodeAwaited(body, keep);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
        QStringList names;
        for (const LiveChannel &channel : records(decoded.value()))
            names.append(channel.name);
        QStringList expected{"Kept one", "Kept two"};
        if (!extra.isEmpty())
            expected.append("Huge");
        QCOMPARE(names, expected);
        // A refused item between the two kept ones has an icon as well. Were any of it left in the
        // list, this lookup could land on the wrong text.
        QCOMPARE(decoded.value().at(1).stream_icon, QStringLiteral("http://i/2.png"));
        // Only the first four calls are compared, which leaves out the extra item and lets one
        // expectation serve both rows. The third item has no category_name, hence "/1", and the
        // object given as a category arrives as compact JSON.
        QCOMPARE(seen.mid(0, 4), (QStringList{"News/-", "XXX Night/-", "/1", "{\"adult\":false}/0"}));
    }

    void channelOfAPlaylistEntry()
    {
        PlaylistEntry entry = PlaylistEntry::create(QStringLiteral("أخبار"), QStringLiteral("about"), QStringLiteral("http://l/1.png"),
                                                    {{QStringLiteral("tvg-id"), QStringLiteral("x")}},
                                                    QStringLiteral("http://tv.test/1.ts"), QStringLiteral("قناة"), MediaType::live);
        entry.userAgent = QStringLiteral("Box/1.0");
        entry.referrer = QStringLiteral("http://portal.test/");
        LiveChannel expected;
        // A playlist has no numeric ids, so they are derived: the stream id is the hash of the
        // entry's id, and the category id is the hash of the group name. Entries of one group
        // therefore share a category id.
        expected.stream_id = stableHash64(QStringView(entry.id));
        expected.name = QStringLiteral("قناة");
        expected.category_id = stableHash64(QStringView(QStringLiteral("أخبار")));
        expected.stream_url = QStringLiteral("http://tv.test/1.ts");
        expected.stream_icon = QStringLiteral("http://l/1.png");
        expected.userAgent = QStringLiteral("Box/1.0");
        expected.referrer = QStringLiteral("http://portal.test/");
        QCOMPARE(channelFromPlaylistEntry(entry), expected);

        // With the optional parts gone, a missing logo turns into an empty icon, while a missing
        // user agent stays unset.
        entry.logo.reset();
        entry.userAgent.reset();
        const LiveChannel bare = channelFromPlaylistEntry(entry);
        QCOMPARE(bare.stream_icon, QString());
        QCOMPARE(bare.userAgent, std::nullopt);
        QCOMPARE(bare.direct_time_shift, QStringLiteral("0"));
        QVERIFY(!bare.toJson().contains(QLatin1String("episode_id")));
    }

    void decoderFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // Valid JSON of another type fails with the type that was found, while text that does not
        // parse fails with the offset of the error.
        QTest::newRow("an object") << QByteArray(R"({"user_info":{"auth":0}})") << "Expected List, got map";
        QTest::newRow("a text") << QByteArray("\"Access denied\"") << "Expected List, got text";
        // The first element is complete, yet the body fails as a whole; a partial list is not
        // returned.
        QTest::newRow("cut short") << QByteArray("[{\"stream_id\":1},{\"stream_") << "at offset";
        QTest::newRow("not JSON") << QByteArray("<html>502 Bad Gateway</html>") << "at offset";
        QTest::newRow("empty") << QByteArray() << "at offset";
    }

    void decoderFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const Result<LiveChannelList> decoded = decodeAwaited(body);
        QVERIFY(!decoded.ok());
        // Checks a part of the message, so the exact offset is not pinned.
        QVERIFY2(decoded.error().contains(error), qPrintable(decoded.error()));
    }

    // The decoder reads members it does not keep only to pass them; a fault there still fails the body.
    void faultOutsideTheKeptMembersFailsTheBody_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("bad literal in a member not kept") << QByteArray(R"([{"stream_id":1,"tv_archive":tru}])");
        QTest::newRow("bad list in a member not kept") << QByteArray(R"([{"stream_id":1,"category_ids":[1,,2]}])");
        // An element that is not an object is normally skipped and logged, but 1.2.3 is not valid
        // JSON, so the whole body fails.
        QTest::newRow("bad number in a skipped element") << QByteArray(R"([1.2.3,{"stream_id":1}])");
        QTest::newRow("bad object in a kept member") << QByteArray(R"([{"stream_id":1,"stream_url":{"a":}}])");
        // Reading must go on past the closing bracket, or the second list would go unnoticed.
        QTest::newRow("something after the list") << QByteArray(R"([{"stream_id":1}] [{"stream_id":2}])");
    }

    void faultOutsideTheKeptMembersFailsTheBody()
    {
        QFETCH(QByteArray, body);
        const Result<LiveChannelList> decoded = decodeAwaited(body);
        QVERIFY(!decoded.ok());
        QVERIFY2(decoded.error().contains(QLatin1String("at offset")), qPrintable(decoded.error()));
    }

    void emptyListDecodesToNoChannels()
    {
        // The spaces around and inside the brackets are legal JSON. An empty list is a success
        // with no rows, unlike the empty body among the failures.
        const Result<LiveChannelList> decoded = decodeAwaited(" [ ] ");
        QVERIFY(decoded.ok());
        QVERIFY(decoded.value().isEmpty());
    }

    void epgFromXtream_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("shift");
        QTest::addColumn<qint64>("startSecs");
        QTest::addColumn<qint64>("endSecs");
        QTest::addColumn<QString>("title");
        // A QVariant can be invalid, which stands for no description at all, as distinct from an
        // empty one.
        QTest::addColumn<QVariant>("description");
        const QByteArray titled = R"(,"title":"News","description":"Daily")";
        // The shift is in hours and moves both ends: 1700000000 + 2 * 3600 = 1700007200.
        QTest::newRow("timestamps as text, shift 2")
            << QByteArray(R"({"start_timestamp":"1700000000","stop_timestamp":"1700003600")" + titled + "}") << 2
            << 1700007200LL << 1700010800LL << "News" << QVariant("Daily");
        // A negative shift moves back: 1700000000 - 3 * 3600 = 1699989200.
        QTest::newRow("timestamps as numbers, shift -3")
            << QByteArray(R"({"start_timestamp":1700000000,"stop_timestamp":1700003600)" + titled + "}") << -3
            << 1699989200LL << 1699992800LL << "News" << QVariant("Daily");
        QTest::newRow("start and end when the timestamps are absent")
            << QByteArray(R"({"start":"1700000000","end":"1700001800")" + titled + "}") << 0
            << 1700000000LL << 1700001800LL << "News" << QVariant("Daily");
        // A null timestamp must give way to start or end and not be read as 0.
        QTest::newRow("null timestamps are absent")
            << QByteArray(R"({"start_timestamp":null,"start":"1700000000","stop_timestamp":null,"end":1700000060})")
            << 0 << 1700000000LL << 1700000060LL << "" << QVariant();
        // The date text is not an integer, so both times count as 0. The shift is still added,
        // which gives 3600.
        QTest::newRow("a date text is not a timestamp")
            << QByteArray(R"({"start":"2023-11-14 22:13:20","end":"2023-11-14 23:13:20","title":"T"})") << 1
            << 3600LL << 3600LL << "T" << QVariant();
        QTest::newRow("neither key") << QByteArray("{}") << 1 << 3600LL << 3600LL << "" << QVariant();
        // Decoded text is read as UTF-8, and the line break inside the description survives.
        QTest::newRow("Base64 title and description")
            << QByteArray("{\"start_timestamp\":\"0\",\"stop_timestamp\":\"60\",\"title\":\""
                          + base64(QStringLiteral("Breakfast News")).toLatin1() + "\",\"description\":\""
                          + base64(QStringLiteral("نشرة الأخبار\nمباشر")).toLatin1() + "\"}")
            << 0 << 0LL << 60LL << "Breakfast News" << QVariant(QStringLiteral("نشرة الأخبار\nمباشر"));
        // Plain words that happen to be made of Base64 letters stay as they are.
        QTest::newRow("plain words are not Base64")
            << QByteArray(R"({"title":"News","description":"1080"})") << 0 << 0LL << 0LL << "News" << QVariant("1080");
        // This decodes to the bytes 0, 1, 2 and 3, which are control characters and not readable
        // text, so the title stays in its encoded form.
        QTest::newRow("Base64 of binary is kept as text")
            << QByteArray(R"({"title":"AAECAw=="})") << 0 << 0LL << 0LL << "AAECAw==" << QVariant();
        // A title that is not text becomes empty, while such a description becomes absent.
        QTest::newRow("title of the wrong type")
            << QByteArray(R"({"title":5,"description":{"x":1}})") << 0 << 0LL << 0LL << "" << QVariant();
    }

    void epgFromXtream()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, shift);
        QFETCH(qint64, startSecs);
        QFETCH(qint64, endSecs);
        QFETCH(QString, title);
        QFETCH(QVariant, description);
        const EpgEntry entry = EpgEntry::fromXtream(object(json.constData()), shift);
        QCOMPARE(entry.start, QDateTime::fromSecsSinceEpoch(startSecs));
        QCOMPARE(entry.end, QDateTime::fromSecsSinceEpoch(endSecs));
        // Two QDateTime values are equal when they mean the same moment, whatever their time spec,
        // so local time has to be checked separately.
        QCOMPARE(entry.start.timeSpec(), Qt::LocalTime);
        QCOMPARE(entry.startTimeFormatted, entry.start.toString(QStringLiteral("HH:mm")));
        QCOMPARE(entry.endTimeFormatted, entry.end.toString(QStringLiteral("HH:mm")));
        QCOMPARE(entry.title, title);
        // Maps an invalid QVariant to nullopt, so a description that is empty where it should be
        // absent fails.
        QCOMPARE(entry.description, description.isValid() ? std::optional(description.toString()) : std::nullopt);
    }

    void epgIdentityFields()
    {
        const EpgEntry entry = EpgEntry::fromXtream(
            object(R"({"id":77,"channel_id":"12","channel_name":"BBC","start_timestamp":"1700000000","stop_timestamp":"1700003600"})"), 2);
        // The numeric id is kept as text, while the channel_id sent as text becomes a number.
        QCOMPARE(entry.id, QStringLiteral("77"));
        QCOMPARE(entry.channelId, 12);
        QCOMPARE(entry.channelName, QStringLiteral("BBC"));
        // 1700000000 is 22:13 UTC; India is 5:30 ahead, and the shift adds two hours.
        QCOMPARE(entry.startTimeFormatted, QStringLiteral("05:43"));
        QCOMPARE(entry.endTimeFormatted, QStringLiteral("06:43"));

        const EpgEntry bare = EpgEntry::fromXtream(object(R"({"channel_id":"abc"})"), 0);
        QCOMPARE(bare.id, QString());
        // An unreadable channel id is absent here; it does not become 0 as a LiveChannel's
        // stream_id does.
        QCOMPARE(bare.channelId, std::nullopt);
        // The missing start counts as 0, which is midnight UTC and so 05:30 in the zone set by
        // initTestCase().
        QCOMPARE(bare.startTimeFormatted, QStringLiteral("05:30"));
    }

    void playlistEntryIdIsStableAcrossParses()
    {
        const PlaylistEntry first = PlaylistEntry::create(QStringLiteral("News"), QStringLiteral("about"), QStringLiteral("http://l/1.png"),
                                                          {{QStringLiteral("tvg-id"), QStringLiteral("bbc")}},
                                                          QStringLiteral("http://tv.test/live/1.ts"), QStringLiteral("BBC One"), MediaType::live);
        // An id made from the time would now differ.
        const qint64 madeAt = QDateTime::currentMSecsSinceEpoch();
        // Without this wait both entries could be made in the same millisecond, and an id made
        // from the clock would pass unnoticed.
        QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > madeAt);
        // Group, address and title match the first entry, while description, logo and attributes
        // are left out. Equal ids show that those three play no part.
        const PlaylistEntry again = PlaylistEntry::create(QStringLiteral("News"), std::nullopt, std::nullopt, {},
                                                          QStringLiteral("http://tv.test/live/1.ts"), QStringLiteral("BBC One"), MediaType::live);
        QCOMPARE(again.id, first.id);
        QVERIFY(again == first);
        // The id is two runs of digits joined by an underscore, with no minus sign allowed, and
        // the second is the hash of the title.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+_\\d+$")).match(first.id).hasMatch());
        QVERIFY(first.id.endsWith(QLatin1Char('_') + QString::number(stableHash64(QStringLiteral("BBC One")))));
    }

    void playlistEntryIdsDiffer_data()
    {
        // Holds title, address and group, in the order in which entry() takes them.
        QTest::addColumn<QStringList>("other");
        QTest::newRow("other title, same address") << QStringList{"BBC Two", "http://tv.test/1.ts", "News"};
        QTest::newRow("other address") << QStringList{"BBC One", "http://tv.test/2.ts", "News"};
        QTest::newRow("other group") << QStringList{"BBC One", "http://tv.test/1.ts", "UK"};
        // Title followed by group reads "BBC OneNews" here and in the base entry, so a hash over
        // the two joined without a boundary would not tell them apart.
        QTest::newRow("text moved between fields") << QStringList{"BBC On", "http://tv.test/1.ts", "eNews"};
    }

    void playlistEntryIdsDiffer()
    {
        QFETCH(QStringList, other);
        const PlaylistEntry base = entry(QStringLiteral("BBC One"), QStringLiteral("http://tv.test/1.ts"), QStringLiteral("News"));
        const PlaylistEntry changed = entry(other[0], other[1], other[2]);
        QVERIFY(base.id != changed.id);
        QVERIFY(!(base == changed));
    }

    void playlistEntryMapForm()
    {
        PlaylistEntry movie = PlaylistEntry::create(QStringLiteral("Films"), std::nullopt, QStringLiteral("http://l/p.png"),
                                                    {{QStringLiteral("tvg-name"), QStringLiteral("Dune")}},
                                                    QStringLiteral("http://tv.test/m.mp4"), QStringLiteral("Dune"), MediaType::movie);
        // An unset description or duration is written as null and not left out, unlike the
        // optional keys of LiveChannel::toJson().
        QJsonObject expected{{"id", movie.id}, {"title", "Dune"}, {"streamUrl", "http://tv.test/m.mp4"},
                             {"logo", "http://l/p.png"}, {"category", "Films"}, {"type", "movie"},
                             {"description", QJsonValue::Null}, {"durationSecs", QJsonValue::Null},
                             {"rawData", QJsonObject{{"tvg-name", "Dune"}}}};
        QCOMPARE(movie.toJson(), expected);

        movie.durationSecs = 5400;
        QCOMPARE(movie.toJson().value(QLatin1String("durationSecs")), QJsonValue(5400));
        // Title, address, group and media type all differ from the movie, so equality can rest on
        // none of them once the id is copied over.
        PlaylistEntry sameId = entry(QStringLiteral("Other"), QString(), QString());
        sameId.id = movie.id;
        QVERIFY(sameId == movie);
    }

    void stringKeyEntry()
    {
        // The key becomes text whatever its type, so 5 gives "5", while the value passes through
        // as it is.
        QCOMPARE(toStringKeyEntry(QVariant(5), QVariant(QStringLiteral("x"))), std::pair(QStringLiteral("5"), QVariant(QStringLiteral("x"))));
        QCOMPARE(toStringKeyEntry(QVariant(QStringLiteral("k")), QVariant(1.5)).first, QStringLiteral("k"));
    }
};

QTEST_GUILESS_MAIN(TestContentModels)
#include "test_content_models.moc"

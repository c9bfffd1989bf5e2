/*
 * Checks RadioBrowserService against local servers: the request it sends, the stations it reads
 * from the answer and the error text it returns. Reading a RadioStation from JSON and filtering by
 * name are tested apart, without a network. A network test starts a server, sets up a path, builds
 * a service on the server's base address and blocks on the returned task with QCoro::waitFor, so
 * the body reads in order although the calls are coroutines. Data tables name a call by text and
 * operations() turns that text into the call, which lets one body serve four calls. Servers and
 * services are locals of their test, so nothing carries over to the next.
 */
#include "fixtures/flood_server.h"
#include "fixtures/http_fixture_server.h"
#include "radio/radio_browser_service.h"
#include "radio/radio_station_list.h"
#include "radio_directory_fixture.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;

// A QTest column needs a type known to the meta-type system.
// failuresCarryTheirOperationsText_data() adds a FixtureResponse column, so the declaration has to
// stand before it and outside the unnamed namespace.
Q_DECLARE_METATYPE(FixtureResponse)

namespace {
using Operation = std::function<QCoro::Task<RadioBrowserService::Stations>(RadioBrowserService &)>;

// Turns the operation text of a data row into a call on the service. The text must equal a key
// here: operator[] on this const map returns an empty std::function for an unknown key, and
// calling that throws std::bad_function_call.
const QMap<QString, Operation> &operations()
{
    // Built once, on the first call, and handed out by reference afterwards. The search entry
    // fixes its text to jazz, which is why the tables expect the path byname/jazz for it.
    static const QMap<QString, Operation> table{
        {QStringLiteral("top"), [](RadioBrowserService &s) { return s.getTopStations(); }},
        {QStringLiteral("country"), [](RadioBrowserService &s) { return s.getStationsByCountry(); }},
        {QStringLiteral("language"), [](RadioBrowserService &s) { return s.getStationsByLanguage(); }},
        {QStringLiteral("search jazz"), [](RadioBrowserService &s) { return s.searchByName(QStringLiteral("jazz")); }},
    };
    return table;
}

// Text that is not JSON, or whose top level is not an object, gives an empty object. A typing
// mistake in a row therefore looks like missing required fields, not like a parse error.
QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

const QByteArray jsonType = "application/json";
} // namespace

// Private slots are the tests. A slot whose name ends in _data fills a table, and the slot of the
// same name without that ending runs once per row.
class TestRadioDirectory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stationFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        // A QVariant, so that an invalid one can mean "no bitrate", which a plain number could not
        // tell apart from 0.
        QTest::addColumn<QVariant>("bitrate");
        QTest::addColumn<bool>("favorite");
        // The three required members without their braces, so that a row can append an optional
        // member before it closes the object.
        const QByteArray base = "\"stationuuid\":\"u1\",\"name\":\"Jazz\",\"url\":\"https://127.0.0.1/a\"";
        QTest::newRow("required only") << "{" + base + "}" << true << QVariant() << false;
        // The fraction is cut, not rounded: 127.9 gives 127, where rounding would give 128. The
        // next row shows the same below zero, where -2.7 gives -2 and not the -3 of rounding down.
        QTest::newRow("fraction dropped") << "{" + base + ",\"bitrate\":127.9}" << true << QVariant(qint64(127)) << false;
        QTest::newRow("negative fraction towards zero") << "{" + base + ",\"bitrate\":-2.7}" << true << QVariant(qint64(-2)) << false;
        // In an optional field null counts the same as a missing key. In a required one it makes
        // the station unreadable, as the "null name" row shows.
        QTest::newRow("null bitrate is none") << "{" + base + ",\"bitrate\":null}" << true << QVariant() << false;
        // 1e300 is far beyond the qint64 range, which ends near 9.22e18, and a plain C++
        // conversion of such a double is undefined. The reader has to limit the value first, here
        // to 9e18.
        QTest::newRow("huge number clamped") << "{" + base + ",\"bitrate\":1e300}" << true << QVariant(qint64(9000000000000000000)) << false;
        QTest::newRow("favourite kept") << "{" + base + ",\"isFavorite\":true}" << true << QVariant() << true;
        QTest::newRow("null favourite is false") << "{" + base + ",\"isFavorite\":null}" << true << QVariant() << false;
        QTest::newRow("other keys ignored") << "{" + base + ",\"votes\":\"many\",\"tags\":[1]}" << true << QVariant() << false;
        QTest::newRow("no url") << QByteArray("{\"stationuuid\":\"u1\",\"name\":\"Jazz\"}") << false << QVariant() << false;
        QTest::newRow("null name") << QByteArray("{\"stationuuid\":\"u1\",\"name\":null,\"url\":\"x\"}") << false << QVariant() << false;
        QTest::newRow("number as name") << QByteArray("{\"stationuuid\":\"u1\",\"name\":5,\"url\":\"x\"}") << false << QVariant() << false;
        // A wrong type in an optional field refuses the whole station; it is not treated as if the
        // field were absent.
        QTest::newRow("number as country") << "{" + base + ",\"country\":7}" << false << QVariant() << false;
        QTest::newRow("text as bitrate") << "{" + base + ",\"bitrate\":\"128\"}" << false << QVariant() << false;
        QTest::newRow("text as favourite") << "{" + base + ",\"isFavorite\":\"yes\"}" << false << QVariant() << false;
    }

    void stationFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(QVariant, bitrate);
        QFETCH(bool, favorite);
        const Result<RadioStation> station = RadioStation::fromJson(object(json));
        QCOMPARE(station.ok(), readable);
        // An unreadable station has an error text and no value to look at, so the bitrate and
        // favourite columns of such rows are not used.
        if (!readable) {
            QVERIFY(!station.error().isEmpty());
            return;
        }
        // Presence is compared before the value, so the optional is dereferenced below only when
        // it is known to be filled.
        QCOMPARE(station.value().bitrate.has_value(), bitrate.isValid());
        if (bitrate.isValid())
            QCOMPARE(*station.value().bitrate, bitrate.toLongLong());
        QCOMPARE(station.value().isFavorite, favorite);
    }

    void stationSurvivesItsJsonForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("every field") << QByteArray(
            "{\"stationuuid\":\"u\",\"name\":\"N\",\"url\":\"http://a/b\",\"favicon\":\"http://a/i.png\",\"country\":\"Egypt\","
            "\"language\":\"arabic\",\"currentListeners\":3,\"clickcount\":9,\"bitrate\":64,\"codec\":\"AAC\",\"isFavorite\":true}");
        QTest::newRow("optional fields absent") << QByteArray("{\"stationuuid\":\"u\",\"name\":\"N\",\"url\":\"http://a/b\"}");
    }

    // Goes from JSON to a station, back to JSON and to a station again. The two stations must be
    // equal, while the JSON may differ, because absent fields are written out as null.
    void stationSurvivesItsJsonForm()
    {
        QFETCH(QByteArray, json);
        const RadioStation station = RadioStation::fromJson(object(json)).value();
        const QJsonObject written = station.toJson();
        // Eleven keys come out for both rows, although the second row's source has just three.
        // Absent optional fields are written, not left out.
        QCOMPARE(written.size(), 11);
        // An optional field is null in the output exactly when its key was absent from the source.
        // A key left out of the output would fail here too: value() then gives an undefined
        // QJsonValue, for which isNull() is false.
        for (const char *key : {"favicon", "country", "language", "currentListeners", "clickcount", "bitrate", "codec"})
            QCOMPARE(written.value(QLatin1String(key)).isNull(), !object(json).contains(QLatin1String(key)));
        const Result<RadioStation> read = RadioStation::fromJson(written);
        QVERIFY2(read, qPrintable(read.error()));
        QCOMPARE(read.value(), station);
    }

    // Each list is one GET of its path with the JSON Accept header, read in the answer's order.
    void listsAreOneRequestEach_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("top") << "top" << QByteArray("/json/stations/topclick/100");
        // The call passes no country, so SA comes from the service itself, as arabic does in the
        // language row.
        QTest::newRow("country") << "country" << QByteArray("/json/stations/bycountrycodeexact/SA");
        QTest::newRow("language") << "language" << QByteArray("/json/stations/bylanguage/arabic");
        QTest::newRow("search") << "search jazz" << QByteArray("/json/stations/byname/jazz");
    }

    void listsAreOneRequestEach()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, target);
        HttpFixtureServer server;
        QVERIFY(server.start());
        // The route is registered under the decoded path, while the recorded target is compared in
        // its encoded form, so a row needs to hold the encoded text alone.
        const QString path = QUrl::fromPercentEncoding(target);
        // Station 2 is sent before station 1 on purpose: a service that sorted by id would swap
        // them and fail the order checks below.
        server.route("GET", path,
                     FixtureResponse{.body = RadioDirectoryFixture::list({RadioDirectoryFixture::station(2),
                                                                          RadioDirectoryFixture::station(1)}),
                                     .headers = {{"Content-Type", jsonType}}});
        RadioBrowserService service(server.url(QString()));
        // waitFor runs an event loop until the coroutine ends, so sockets and timers go on working
        // while the test stands still here.
        const RadioBrowserService::Stations stations = QCoro::waitFor(operations()[operation](service));
        QVERIFY2(stations, qPrintable(stations.error()));
        QCOMPARE(stations.value().size(), 2);
        QCOMPARE(stations.value()[0].stationuuid, QStringLiteral("station-2"));
        QCOMPARE(stations.value()[1].stationuuid, QStringLiteral("station-1"));
        // A count of one also rules out a retry or a second request to some other path.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests()[0].target, target);
        QCOMPARE(server.requests()[0].header("Accept"), QByteArray("application/json"));
    }

    // The search text is one path segment, unchanged and percent-encoded.
    void searchTextIsOnePathSegment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("target");
        // An unescaped slash would split the text into two path segments, byname/AC/DC; as %2F it
        // remains part of one.
        QTest::newRow("slash") << "AC/DC" << QByteArray("/json/stations/byname/AC%2FDC");
        QTest::newRow("spaces kept") << " jazz fm " << QByteArray("/json/stations/byname/%20jazz%20fm%20");
        // Sent raw, the question mark would start a query and the hash sign a fragment, and the
        // path would end after byname/a.
        QTest::newRow("query and fragment signs") << "a?b#c" << QByteArray("/json/stations/byname/a%3Fb%23c");
        // Four letters of two UTF-8 bytes each, hence eight escapes.
        QTest::newRow("arabic") << QStringLiteral("\u0642\u0631\u0622\u0646")
                                << QByteArray("/json/stations/byname/%D9%82%D8%B1%D8%A2%D9%86");
    }

    void searchTextIsOnePathSegment()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, target);
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QUrl::fromPercentEncoding(target), FixtureResponse{.body = "[]"});
        RadioBrowserService service(server.url(QString()));
        const RadioBrowserService::Stations stations = QCoro::waitFor(service.searchByName(text));
        QVERIFY2(stations, qPrintable(stations.error()));
        // An empty list is a good answer, not an error.
        QVERIFY(stations.value().isEmpty());
        // value(0) gives an empty request when none arrived, so the comparison fails cleanly where
        // an index would be out of range.
        QCOMPARE(server.requests().value(0).target, target);
    }

    // Every failure reaches the caller as one error: the wrapping text, then the cause.
    void failuresCarryTheirOperationsText_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<FixtureResponse>("response");
        QTest::addColumn<QString>("expected");
        // False where the end of the text comes from the JSON parser or the network layer, whose
        // wording is not fixed here. Those rows check the beginning and that something follows it.
        QTest::addColumn<bool>("exact");
        // 204 and 202 are successes to HTTP, and it is the operation that refuses them, so its own
        // "Failed to" text sits inside the wrapping one. 404 and 500 come back as a plain HTTP
        // status instead.
        QTest::newRow("204 on top") << "top" << FixtureResponse{.status = 204}
                                    << "Exception: Error fetching top stations: Exception: Failed to load top stations: 204" << true;
        QTest::newRow("202 on search") << "search jazz" << FixtureResponse{.status = 202, .body = "[]"}
                                       << "Exception: Error searching stations: Exception: Failed to search stations: 202" << true;
        QTest::newRow("404 on search") << "search jazz" << FixtureResponse{.status = 404, .body = "nope"}
                                       << "Exception: Error searching stations: HTTP status 404" << true;
        QTest::newRow("500 on country") << "country" << FixtureResponse{.status = 500}
                                        << "Exception: Error fetching stations by country: HTTP status 500" << true;
        QTest::newRow("invalid JSON") << "language" << FixtureResponse{.body = "[{", .headers = {{"Content-Type", jsonType}}}
                                      << "Exception: Error fetching stations by language: FormatException: " << false;
        QTest::newRow("object, not a list") << "top" << FixtureResponse{.body = "{\"a\":1}"}
                                            << "Exception: Error fetching top stations: the answer is not a list of stations" << true;
        // The body is 4000 bytes long and the connection goes after 10 of them.
        QTest::newRow("dropped connection") << "top" << FixtureResponse{.body = QByteArray(4000, '['), .dropAfterBytes = 10}
                                            << "Exception: Error fetching top stations: " << false;
    }

    void failuresCarryTheirOperationsText()
    {
        QFETCH(QString, operation);
        QFETCH(FixtureResponse, response);
        QFETCH(QString, expected);
        QFETCH(bool, exact);
        HttpFixtureServer server;
        QVERIFY(server.start());
        // The four paths get the same bad answer, so the row's operation alone decides which one
        // is asked.
        for (const char *path : {"/json/stations/topclick/100", "/json/stations/bycountrycodeexact/SA",
                                    "/json/stations/bylanguage/arabic", "/json/stations/byname/jazz"})
            server.route("GET", QString::fromLatin1(path), response);
        RadioBrowserService service(server.url(QString()));
        const RadioBrowserService::Stations stations = QCoro::waitFor(operations()[operation](service));
        QVERIFY(!stations);
        if (exact)
            QCOMPARE(stations.error(), expected);
        else
            QVERIFY2(stations.error().startsWith(expected) && stations.error().size() > expected.size(),
                     qPrintable(stations.error()));
    }

    void unreachableAndSilentDirectoriesFail()
    {
        // Listening and closing again yields a port that was free a moment ago, so a connection to
        // it is refused. The port has to be read before close(), after which serverPort() returns
        // 0.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QUrl refused(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
        closed.close();
        RadioBrowserService unreachable(refused);
        const RadioBrowserService::Stations none = QCoro::waitFor(unreachable.getTopStations());
        QVERIFY(!none);
        QVERIFY2(none.error().startsWith(QStringLiteral("Exception: Error fetching top stations: ")), qPrintable(none.error()));

        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/json/stations/topclick/100"), FixtureResponse{.stall = true});
        // The second argument is the receive time-out. At 300 ms a server that accepts the request
        // and says nothing is given up quickly.
        RadioBrowserService silent(server.url(QString()), 300ms);
        const RadioBrowserService::Stations late = QCoro::waitFor(silent.getTopStations());
        QVERIFY(!late);
        QVERIFY2(late.error().startsWith(QStringLiteral("Exception: Error fetching top stations: ")), qPrintable(late.error()));
    }

    // An endless or inflating list is cut at the cap, a dripping one at the deadline of the whole answer.
    void endlessOrDrippingListsAreCut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("endless body") << "endless" << "larger than";
        QTest::newRow("gzip bomb") << "bomb" << "larger than";
        QTest::newRow("drip") << "drip" << "took longer than";
    }

    void endlessOrDrippingListsAreCut()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        // The header block has no Content-Length, so the size cannot be refused up front: the cap
        // must be applied to the bytes as they arrive. Eight times the cap is more than enough to
        // reach it.
        FloodServer flood("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n",
                          "[" + RadioDirectoryFixture::list({RadioDirectoryFixture::station(1)}) + ",",
                          8 * RadioBrowserService::maxListBytes);
        QVERIFY(flood.start());
        HttpFixtureServer server;
        QVERIFY(server.start());
        const QByteArray list = RadioDirectoryFixture::stations(10);
        // The bomb is made for four times the cap and sent compressed, so the limit has to count
        // inflated bytes. The drip waits 20 ms between its steps, so the 500 ms deadline falls
        // after about 25 of them, long before ten stations are through. The endless row does not
        // ask this server.
        server.route("GET", QStringLiteral("/json/stations/topclick/100"),
                     kind == QLatin1String("bomb")
                         ? FixtureResponse{.body = gzipBomb(4 * RadioBrowserService::maxListBytes),
                                           .headers = {{"Content-Encoding", "gzip"}}}
                         : FixtureResponse{.body = list, .dripMs = 20});
        // The receive time-out alone never ends a drip: each byte restarts it.
        RadioBrowserService service(kind == QLatin1String("endless") ? flood.url(QString()) : server.url(QString()),
                                    2s, kind == QLatin1String("drip") ? 500ms : 60s);
        const RadioBrowserService::Stations stations = QCoro::waitFor(service.getTopStations());
        QVERIFY(!stations);
        QVERIFY2(stations.error().contains(error), qPrintable(stations.error()));
    }

    // A body that is typed as text is still read as the JSON list it holds.
    void plainTextBodyIsReadAsJson()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/json/stations/topclick/100"),
                     FixtureResponse{.body = RadioDirectoryFixture::list({RadioDirectoryFixture::station(7)}),
                                     .headers = {{"Content-Type", "text/plain; charset=utf-8"}}});
        RadioBrowserService service(server.url(QString()));
        const RadioBrowserService::Stations stations = QCoro::waitFor(service.getTopStations());
        QVERIFY2(stations, qPrintable(stations.error()));
        QCOMPARE(stations.value().value(0).stationuuid, QStringLiteral("station-7"));
    }

    // Ten thousand stations with hostile entries: the unreadable ones are left out, the rest keep
    // their order and their texts exactly as sent.
    void largeDirectoryWithHostileEntries()
    {
        HttpFixtureServer server;
        QVERIFY(server.start());
        server.route("GET", QStringLiteral("/json/stations/topclick/100"),
                     FixtureResponse{.body = RadioDirectoryFixture::stations(10000), .headers = {{"Content-Type", jsonType}}});
        RadioBrowserService service(server.url(QString()));
        const RadioBrowserService::Stations stations = QCoro::waitFor(service.getTopStations());
        QVERIFY2(stations, qPrintable(stations.error()));
        // Four of the ten thousand entries cannot be read, and each costs one place and not the
        // whole list.
        QCOMPARE(stations.value().size(), 9996);
        QCOMPARE(stations.value().first().stationuuid, QStringLiteral("station-0"));
        // The last station is still there, so the list was shortened by leaving entries out and
        // not by cutting its end.
        QCOMPARE(stations.value().last().stationuuid, QStringLiteral("station-9999"));
        // Looks up by id because the left-out entries shift the positions after them. The id must
        // be in the list, since the result of find_if is dereferenced directly.
        const auto byId = [&](const QString &id) {
            return *std::find_if(stations.value().cbegin(), stations.value().cend(),
                                 [&](const RadioStation &s) { return s.stationuuid == id; });
        };
        QVERIFY(byId(QStringLiteral("station-6000")).name.startsWith(QStringLiteral("<b>Bold</b><img")));
        // Addresses that are not web addresses stay in the list unchanged as well.
        QCOMPARE(byId(QStringLiteral("station-1000")).url, QStringLiteral("file:///etc/passwd"));
        QCOMPARE(byId(QStringLiteral("station-2000")).url, QStringLiteral("lavfi://sine=frequency=1000"));
    }

    void nameFilterIgnoresCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("capitals") << "JAZZ" << QStringList{"station-0", "station-5"};
        // The match runs across the blank between two words, so the text is compared as a whole
        // and not word by word.
        QTest::newRow("inside the name") << "ock 1" << QStringList{"station-1"};
        // A capital E with an acute accent has to match its small form, so ignoring case cannot
        // stop at ASCII letters.
        QTest::newRow("accented") << QStringLiteral("CAF\u00c9") << QStringList{"station-3"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }

    void nameFilterIgnoresCase()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QList<RadioStation> stations;
        for (int i = 0; i < 6; ++i)
            stations << RadioStation::fromJson(RadioDirectoryFixture::station(i)).value();
        QStringList found;
        for (const RadioStation &station : filterStationsByName(stations, text))
            found << station.stationuuid;
        // The comparison includes the order: the filter keeps the order of the list it was given.
        QCOMPARE(found, expected);
    }
};

// Sockets and coroutines need an event loop but no window, so the test runs with a
// QCoreApplication.
QTEST_GUILESS_MAIN(TestRadioDirectory)
#include "test_radio_directory.moc"

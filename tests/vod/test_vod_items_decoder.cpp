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
} // namespace

class TestVodItemsDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAsTheRecordReaderDoes()
    {
        const ListItemFilter keep = [](const JsonField &, const JsonField &isAdult) {
            return JsonRead::integerOr(isAdult, 0) != 1;
        };
        const GenreLookup genres = [](const QString &title) -> std::optional<QString> {
            return title == QLatin1String("No Genre Here") ? std::optional(QStringLiteral("Drama")) : std::nullopt;
        };
        QList<VodItem> expected;
        for (const QJsonValue &value : QJsonDocument::fromJson(body).array()) {
            const QJsonObject object = value.toObject();
            if (!value.isObject() || !keep(JsonField::from(object.value("category_name")), JsonField::from(object.value("is_adult"))))
                continue;
            if (std::optional<VodItem> item = VodItem::fromXtreamJson(object, false, genres))
                expected.append(*item);
        }
        QCOMPARE(expected.size(), 8);
        const Result<VodItemList> decoded = decodeVodItems(body, false, keep, genres).result();
        QVERIFY2(decoded, qPrintable(decoded.error()));
        QList<VodItem> items;
        for (qsizetype index = 0; index < decoded.value().size(); ++index)
            items.append(decoded.value().at(index));
        QCOMPARE(items, expected);
        QCOMPARE(items.at(2).genre, QStringLiteral("Drama"));
    }

    void refusesWhatIsNoList_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("map") << QByteArray("{\"a\":1}") << "Expected List, got map";
        QTest::newRow("text") << QByteArray("\"x\"") << "Expected List, got text";
        QTest::newRow("cut") << QByteArray("[{\"name\":\"a\"},{\"na") << "";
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

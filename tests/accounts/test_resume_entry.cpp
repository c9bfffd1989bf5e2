/*
 * Checks the JSON form of a resume entry in both directions: encodeResumeEntries writes a list as
 * one string, and decodeResumeEntries or ResumeEntry::fromJson reads it back. Most tests come in
 * pairs, where the function ending in _data fills a table and its partner runs once for each row.
 * A single object is refused as a whole when a field has the wrong type, while list decoding keeps
 * the good elements and collects one error for each refused one. The clock is the one moving
 * input, so rows without a readable addedAt are checked by closeness instead of equality.
 */
#include "accounts/watch/resume_entry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Lets a QVariant hold a ResumeEntry, which addColumn and QFETCH need for the "expected" column.
// It has to stand at global scope, before the first such use.
Q_DECLARE_METATYPE(ResumeEntry)

namespace {
// No zone is passed, so QDateTime takes the values as local time, the same reading that stored
// text without a zone designator gets.
QDateTime localTime(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// Malformed text gives a null document and so an empty object, with no error raised here. A row in
// refusesMalformedElements therefore needs well-formed JSON, or it would be refused for a missing
// mediaId and not for the field it names.
QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Accepts a difference in either direction: a time 4 seconds ago passes, one 6 seconds ago or
// ahead does not. The slack covers the time spent between decoding and this check.
bool isAboutNow(const QDateTime &time)
{
    return qAbs(time.secsTo(QDateTime::currentDateTime())) <= 5;
}
} // namespace

class TestResumeEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedTextKeepsTheKeysInFieldOrder()
    {
        // The comma and colon inside mediaName show that separators within a text are left alone.
        // Designated initializers must follow the declaration order of the struct, which is also
        // the key order expected below.
        const ResumeEntry entry{
            .mediaId = QStringLiteral("881"),
            .mediaName = QStringLiteral("Say hi, then: go"),
            .mediaImage = QStringLiteral("/images/p.jpg"),
            .isMovie = false,
            .positionSeconds = 120,
            .durationSeconds = 5400,
            .containerExtension = QStringLiteral("mkv"),
            .addedAt = localTime(2024, 3, 5, 7, 8, 9, 12),
            .isEpisode = true,
            .seriesId = QStringLiteral("77"),
        };
        // Two entries are needed to see how elements are joined: one comma and no blank.
        const QString text = encodeResumeEntries({entry, entry});
        // QJsonObject keeps its keys sorted, which would put addedAt first, so this order cannot
        // come from printing one. The 12 milliseconds must be padded to .012, and no zone follows
        // them.
        const QString one = QStringLiteral(
            R"({"mediaId":"881","mediaName":"Say hi, then: go","mediaImage":"/images/p.jpg","isMovie":false,)"
            R"("positionSeconds":120,"durationSeconds":5400,"containerExtension":"mkv",)"
            R"("addedAt":"2024-03-05T07:08:09.012","isEpisode":true,"seriesId":"77"})");
        QCOMPARE(text, QLatin1Char('[') + one + QLatin1Char(',') + one + QLatin1Char(']'));

        const DecodedResumeEntries decoded = decodeResumeEntries(text);
        QVERIFY(decoded.errors.isEmpty());
        QCOMPARE(decoded.entries, QList<ResumeEntry>({entry, entry}));
        // Counts the keys of toJson, so a newly stored field makes this fail until the count and
        // the expected text above are brought up to date.
        QCOMPARE(entry.toJson().keys().size(), 10);
        QCOMPARE(encodeResumeEntries({}), QStringLiteral("[]"));
    }

    void textsWithQuotesControlsAndOtherScriptsComeBackAsTheyWere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // The last character is a backslash. Left unescaped, it would turn the closing quote of
        // the JSON string into part of the text.
        QTest::newRow("quote and backslash") << QStringLiteral(R"(say "hi" \ C:\films\)")
                                             << QStringLiteral("\"say \\\"hi\\\" \\\\ C:\\\\films\\\\\"");
        QTest::newRow("line breaks and tab") << QStringLiteral("one\ntwo\r\nthree\tfour")
                                             << QStringLiteral(R"("one\ntwo\r\nthree\tfour")");
        // 0x01 and 0x1f have no short escape in JSON and are written with four lower-case hex
        // digits, while 0x08 and 0x0c become \b and \f.
        QTest::newRow("other controls") << (QStringLiteral("a") + QChar(0x01) + QChar(0x1f) + QChar(0x08) + QChar(0x0c))
                                        << QStringLiteral(R"("a\u0001\u001f\b\f")");
        QTest::newRow("arabic and emoji") << QStringLiteral("فيلم 🎬 ok") << QStringLiteral(R"("فيلم 🎬 ok")");
        // A null QString is written as an empty string. It still compares equal after decoding,
        // because QString treats null and empty as equal.
        QTest::newRow("empty") << QString() << QStringLiteral(R"("")");
    }

    void textsWithQuotesControlsAndOtherScriptsComeBackAsTheyWere()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        // The same text goes into five fields, so a field that skipped the escaping would break
        // the stored string or the comparison at the end.
        const ResumeEntry entry{.mediaId = text, .mediaName = text, .mediaImage = text,
                                .containerExtension = text, .addedAt = localTime(2024, 1, 2, 3, 4, 5, 6),
                                .seriesId = text};
        const QString stored = encodeResumeEntries({entry});
        // Searching with the key before and the next key after the value fixes both ends of the
        // escaped text, so extra characters on either side fail too.
        QVERIFY2(stored.contains(QStringLiteral(R"("mediaName":)") + escaped + QStringLiteral(R"(,"mediaImage":)")),
                 qPrintable(stored));
        // Qt's parser reads the stored string directly, so the encoder is held to standard JSON
        // and not just to what decodeResumeEntries accepts.
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(document.array().at(0).toObject().value(QStringLiteral("mediaName")).toString(), text);
        const DecodedResumeEntries decoded = decodeResumeEntries(stored);
        QVERIFY(decoded.errors.isEmpty());
        QCOMPARE(decoded.entries, QList<ResumeEntry>{entry});
    }

    void decodesWithDefaults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<ResumeEntry>("expected");
        QTest::addColumn<bool>("addedAtIsNow");

        // Fields not named here keep the defaults of the struct, which makes them the expected
        // result for absent and null keys.
        const ResumeEntry base{.mediaId = QStringLiteral("5"), .mediaName = QStringLiteral("Five")};
        QTest::newRow("only the required keys: a movie without position, written now")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five"})") << base << true;
        QTest::newRow("null reads as absent")
            << QByteArray(
                   R"({"mediaId":"5","mediaName":"Five","mediaImage":null,"isMovie":null,"positionSeconds":null,)"
                   R"("durationSeconds":null,"containerExtension":null,"addedAt":null,"isEpisode":null,"seriesId":null})")
            << base << true;

        ResumeEntry local = base;
        local.addedAt = localTime(2024, 3, 5, 7, 8, 9, 12);
        QTest::newRow("local time without a zone")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","addedAt":"2024-03-05T07:08:09.012"})")
            << local << false;

        // The Z means UTC, so the expected value is the same instant in local time. On a machine
        // whose zone is UTC this equals the row above and cannot show that the designator was
        // read.
        ResumeEntry utc = base;
        utc.addedAt = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 12), Qt::UTC).toLocalTime();
        QTest::newRow("a zone designator is honoured")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","addedAt":"2024-03-05T07:08:09.012Z"})") << utc
            << false;

        // 07:08:09 at +02:00 is 05:08:09 in UTC, hence the hour 5.
        ResumeEntry offset = base;
        offset.addedAt = QDateTime(QDate(2024, 3, 5), QTime(5, 8, 9), Qt::UTC).toLocalTime();
        QTest::newRow("an offset is honoured")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","addedAt":"2024-03-05T07:08:09+02:00"})")
            << offset << false;

        // The six digits .012000 are still 12 milliseconds.
        ResumeEntry micro = base;
        micro.addedAt = localTime(2024, 3, 5, 7, 8, 9, 12);
        QTest::newRow("microseconds written by another device")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","addedAt":"2024-03-05T07:08:09.012000"})")
            << micro << false;

        // A text that cannot be read as a time does not refuse the entry, unlike the wrong types
        // in refusesMalformedElements.
        QTest::newRow("unreadable time is now")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","addedAt":"yesterday"})") << base << true;
        QTest::newRow("empty time is now")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","addedAt":""})") << base << true;

        // addedAt is left out here and in the JSON of the row, so the row runs with addedAtIsNow
        // set.
        const ResumeEntry episode{
            .mediaId = QStringLiteral("9001"),
            .mediaName = QStringLiteral("Pilot"),
            .mediaImage = QStringLiteral("/series/e.jpg"),
            .isMovie = false,
            .positionSeconds = 61,
            .durationSeconds = 2700,
            .containerExtension = QStringLiteral("mp4"),
            .isEpisode = true,
            .seriesId = QStringLiteral("12"),
        };
        QTest::newRow("every field given")
            << QByteArray(
                   R"({"mediaId":"9001","mediaName":"Pilot","mediaImage":"/series/e.jpg","isMovie":false,)"
                   R"("positionSeconds":61,"durationSeconds":2700,"containerExtension":"mp4","isEpisode":true,"seriesId":"12"})")
            << episode << true;
    }

    void decodesWithDefaults()
    {
        QFETCH(QByteArray, json);
        QFETCH(ResumeEntry, expected);
        QFETCH(bool, addedAtIsNow);

        const Result<ResumeEntry> decoded = ResumeEntry::fromJson(object(json));
        QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
        ResumeEntry entry = decoded.value();
        // The decoder reads the clock itself, so its exact value cannot be known in advance. Once
        // it has proved close, the expected time replaces it, and the full comparison below still
        // covers the other fields.
        if (addedAtIsNow) {
            QVERIFY(isAboutNow(entry.addedAt));
            entry.addedAt = expected.addedAt;
        }
        QCOMPARE(entry.addedAt, expected.addedAt);
        QCOMPARE(entry, expected);
    }

    // Each row breaks one field. Nothing is converted to fit: "12" is no position, 12.5 is not
    // rounded, and 12 is no seriesId. Null passes for optional keys but not for mediaName.
    void refusesMalformedElements_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no mediaId") << QByteArray(R"({"mediaName":"Five"})");
        QTest::newRow("mediaId is a number") << QByteArray(R"({"mediaId":5,"mediaName":"Five"})");
        QTest::newRow("mediaName is null") << QByteArray(R"({"mediaId":"5","mediaName":null})");
        QTest::newRow("fractional position")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","positionSeconds":12.5})");
        QTest::newRow("fractional duration")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","durationSeconds":0.1})");
        QTest::newRow("position as text")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","positionSeconds":"12"})");
        QTest::newRow("isMovie as text")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","isMovie":"true"})");
        QTest::newRow("seriesId as number")
            << QByteArray(R"({"mediaId":"5","mediaName":"Five","seriesId":12})");
    }

    void refusesMalformedElements()
    {
        QFETCH(QByteArray, json);
        const Result<ResumeEntry> decoded = ResumeEntry::fromJson(object(json));
        QVERIFY(!decoded.ok());
        QVERIFY(!decoded.error().isEmpty());
    }

    void listDecodingSkipsOnlyTheBadElements_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("errors");

        // Of seven elements, the first and the last are kept. The object without an id, 42, null,
        // "x" and the one with position 1.5 make the five errors.
        QTest::newRow("bad elements among good ones")
            << QStringLiteral(
                   R"([{"mediaId":"1","mediaName":"A"},{"mediaName":"no id"},42,null,"x",)"
                   R"({"mediaId":"2","mediaName":"B","positionSeconds":1.5},{"mediaId":"3","mediaName":"C"}])")
            << QStringList{QStringLiteral("1"), QStringLiteral("3")} << 5;
        // Text that is not a JSON list counts as one error and yields no entries, whatever it
        // contains.
        QTest::newRow("not JSON") << QStringLiteral("[{\"mediaId\":") << QStringList() << 1;
        QTest::newRow("an object, not a list")
            << QStringLiteral(R"({"mediaId":"1","mediaName":"A"})") << QStringList() << 1;
        QTest::newRow("empty list") << QStringLiteral("[]") << QStringList() << 0;
    }

    void listDecodingSkipsOnlyTheBadElements()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        QFETCH(int, errors);

        const DecodedResumeEntries decoded = decodeResumeEntries(text);
        QStringList decodedIds;
        for (const ResumeEntry &entry : decoded.entries)
            decodedIds.append(entry.mediaId);
        // Comparing the ids as a list also checks that the kept entries stay in their stored
        // order.
        QCOMPARE(decodedIds, ids);
        QCOMPARE(decoded.errors.size(), errors);
    }
};

QTEST_GUILESS_MAIN(TestResumeEntry)
#include "test_resume_entry.moc"

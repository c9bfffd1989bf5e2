#include "core/log/redaction.h"
#include "core/stable_hash.h"

#include <QTest>

class TestRedactionAndHash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void redactUrl_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("user info") << "http://joe:s3cret@host:8080/get.php" << "http://***@host:8080/get.php";
        QTest::newRow("raw @ in the password") << "http://joe:s3@cret@host/x" << "http://***@host/x";
        QTest::newRow("@ after the authority stays") << "http://joe:s3cret@host/a@b?c=d@e" << "http://***@host/a@b?c=d@e";
        QTest::newRow("live path") << "http://host/live/joe/s3cret/123.ts" << "http://host/live/***/***/123.ts";
        QTest::newRow("movie path") << "https://host/movie/joe/s3cret/9.mkv" << "https://host/movie/***/***/9.mkv";
        QTest::newRow("series path") << "http://host/series/joe/s3cret/77.mp4" << "http://host/series/***/***/77.mp4";
        QTest::newRow("query keys")
            << "http://host/player_api.php?username=joe&password=s3cret&action=get_live_streams"
            << "http://host/player_api.php?username=***&password=***&action=get_live_streams";
        QTest::newRow("case and other keys") << "https://api/x?API_KEY=abc&token=t0k&pwd=p&pass=q&key=k&page=2"
                                             << "https://api/x?API_KEY=***&token=***&pwd=***&pass=***&key=***&page=2";
        QTest::newRow("nothing secret") << "https://host/live/list?page=1" << "https://host/live/list?page=1";
        QTest::newRow("inside an error text")
            << "Error transferring http://host/live/joe/s3cret/1.ts?token=abc - server replied: Not Found"
            << "Error transferring http://host/live/***/***/1.ts?token=*** - server replied: Not Found";
    }

    void redactUrl()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(::redactUrl(input), expected);
        QVERIFY(!::redactUrl(input).contains(QLatin1String("s3cret")));
    }

    void secretJsonMembersAreMasked_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("user_info block")
            << "{\"user_info\":{\"username\":\"joe\",\"password\":\"s3cret\",\"auth\":1,\"status\":\"Active\"}}"
            << "{\"user_info\":{\"username\":\"***\",\"password\":\"***\",\"auth\":1,\"status\":\"Active\"}}";
        QTest::newRow("blanks, capitals, an escaped quote")
            << "{ \"Token\" : \"a\\\"s3cret\", \"name\": \"x\" }" << "{ \"Token\" : \"***\", \"name\": \"x\" }";
        QTest::newRow("numbers and literals") << "{\"pass\":5133,\"pwd\":true,\"key\":null}"
                                              << "{\"pass\":\"***\",\"pwd\":\"***\",\"key\":\"***\"}";
        QTest::newRow("every name of the list") << "[\"api_key\":\"s3cret\",\"apikey\":\"s3cret\",\"secret\":\"s3cret\"]"
                                                << "[\"api_key\":\"***\",\"apikey\":\"***\",\"secret\":\"***\"]";
        QTest::newRow("names that only contain a secret word")
            << "{\"stream_key_id\":\"s3\",\"keyword\":\"news\",\"passes\":2}" << "{\"stream_key_id\":\"s3\",\"keyword\":\"news\",\"passes\":2}";
        QTest::newRow("an object value keeps its shape")
            << "{\"user\":{\"password\":\"s3cret\"}}" << "{\"user\":{\"password\":\"***\"}}";
        QTest::newRow("inside a log line") << "GetSeriesInfoError String format: {\"password\":\"s3cret\"}"
                                           << "GetSeriesInfoError String format: {\"password\":\"***\"}";
    }

    void secretJsonMembersAreMasked()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(::redactText(input), expected);
    }

    void secretNamesAreOneList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("secret");
        for (const char *name : {"username", "password", "PASSWORD", "pass", "pwd", "token", "access_token", "key",
                                 "api_key", "apikey"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        for (const char *name : {"action", "series_id", "keyword", "passes"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }

    void secretNamesAreOneList()
    {
        QFETCH(QString, name);
        QFETCH(bool, secret);
        QCOMPARE(::isSecretName(name), secret);
        // What the name test hides, the query redaction hides too.
        const QString url = QStringLiteral("http://host/x?%1=v4lue").arg(name);
        QCOMPARE(::redactUrl(url).contains(QLatin1String("v4lue")), !secret);
    }

    void stableHash64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        // FNV-1a 64 reference values with the top bit cleared.
        QTest::newRow("empty") << "" << qint64(0x4bf29ce484222325LL);
        QTest::newRow("a") << "a" << qint64(0x2f63dc4c8601ec8cLL);
        QTest::newRow("foobar") << "foobar" << qint64(0x05944171f73967e8LL);
        QTest::newRow("utf-8 bytes") << QString::fromUtf8("\xc3\xa9") << ::stableHash64(QByteArrayView("\xc3\xa9"));
        QTest::newRow("three-byte and four-byte forms")
            << QString::fromUtf8("\xe2\x82\xac\xf0\x9f\x8e\xac") << ::stableHash64(QByteArrayView("\xe2\x82\xac\xf0\x9f\x8e\xac"));
        QTest::newRow("lone surrogate as toUtf8 does")
            << QString(QChar(0xD800)) << ::stableHash64(QByteArrayView(QString(QChar(0xD800)).toUtf8()));
    }

    void stableHash64()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(::stableHash64(QStringView(text)), expected);
        QCOMPARE(::stableHash64(QStringView(text)), ::stableHash64(QByteArrayView(text.toUtf8())));
        QVERIFY(::stableHash64(QStringView(text)) >= 0);
    }
};

QTEST_GUILESS_MAIN(TestRedactionAndHash)
#include "test_redaction_and_hash.moc"

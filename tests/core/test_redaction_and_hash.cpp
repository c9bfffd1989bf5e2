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

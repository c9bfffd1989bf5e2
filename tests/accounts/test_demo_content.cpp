#include "accounts/playlists/demo_content.h"

#include <QTest>
#include <QUrl>

class TestDemoContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void demoUserIsTheFixedRecord()
    {
        const User user = DemoContent::buildDemoUser(QStringLiteral("Demo Mode"));
        QCOMPARE(user.id, qint64(999999));
        QCOMPARE(user.name, QStringLiteral("Demo Mode"));
        QCOMPARE(user.username, QStringLiteral("demo"));
        QVERIFY(user.password.isEmpty());
        QCOMPARE(user.sourceType, SourceType::freeContent);
        QVERIFY(user.isProtected);
        QVERIFY(!user.m3uFilePath);
        QVERIFY(!user.providerCode);
        QVERIFY(QUrl(user.url).isValid());
        QCOMPARE(QUrl(user.url).scheme(), QStringLiteral("https"));
        // Only the name follows the language: a second start replaces the same record.
        QCOMPARE(DemoContent::buildDemoUser(user.name), user);
    }

    void sixLiveChannelsInTheirOrder()
    {
        const QList<PlaylistEntry> channels = DemoContent::demoLiveChannels();
        QStringList ids;
        for (const PlaylistEntry &channel : channels) {
            ids.append(channel.id);
            QCOMPARE(channel.type, MediaType::live);
            QVERIFY(channel.rawData.isEmpty());
            QVERIFY(!channel.durationSecs);
            QVERIFY(channel.description && !channel.description->isEmpty());
            const QUrl stream(channel.streamUrl);
            QCOMPARE(stream.scheme(), QStringLiteral("https"));
            QVERIFY(stream.path().endsWith(QStringLiteral(".m3u8")));
            QVERIFY(channel.logo && QUrl(*channel.logo).scheme() == QStringLiteral("https"));
        }
        QCOMPARE(ids, (QStringList{"public_live_1", "public_live_ar_1", "public_live_ar_2", "public_live_ar_3",
                                   "public_live_ar_4", "public_live_ar_5"}));
        QCOMPARE(channels[0].title, QStringLiteral("Big Buck Bunny 24/7 Live"));
        QCOMPARE(channels[0].category, QStringLiteral("Live Demo Channels"));
        QCOMPARE(channels[1].title, QString::fromUtf8("الجزيرة الإخبارية (Al Jazeera)"));
        QCOMPARE(channels[5].category, QStringLiteral("Arabic News"));

        const QList<PlaylistEntry> again = DemoContent::demoLiveChannels();
        for (qsizetype i = 0; i < channels.size(); ++i) {
            QCOMPARE(again[i].id, channels[i].id);
            QCOMPARE(again[i].streamUrl, channels[i].streamUrl);
        }
    }
};

QTEST_GUILESS_MAIN(TestDemoContent)
#include "test_demo_content.moc"

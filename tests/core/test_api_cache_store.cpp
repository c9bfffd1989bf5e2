/*
 * Runs the API cache store on real files in a temporary directory: clearing by key prefix,
 * recovery from an unreadable box, and refusal when no box is open. Each test builds its own
 * directory and BoxStore, so entries do not carry over from one to the next.
 */
#include "core/storage/api_cache_store.h"
#include "core/storage/box_store.h"
#include "fixtures/secret_guard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestApiCacheStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void clearsMatchTheKeyStartOnly()
    {
        QTemporaryDir dir;
        BoxStore boxes(dir.path());
        QVERIFY(boxes.init());
        std::unique_ptr<ApiCacheStore> cache = std::move(openApiCacheStore(boxes)).value();
        const QStringList keys{"series_1", "seriesX", "my_series_", "vod_1", "vod_2", "live_channels_1",
                               "live_channels", "other"};
        for (const QString &key : keys)
            QVERIFY(cache->box()->put(key, QVariantMap{{QStringLiteral("k"), key}}));

        // A prefix counts with its underscore and only at the start: series_1 goes, while seriesX
        // and my_series_ stay. Likewise live_channels_1 goes and the bare live_channels stays.
        // keys() is expected in sorted order, not in order of insertion.
        QVERIFY(cache->clearSeriesCache());
        QVERIFY(cache->clearVodCache());
        QVERIFY(cache->clearLiveChannelsCache());
        QCOMPARE(cache->box()->keys(), (QStringList{"live_channels", "my_series_", "other", "seriesX"}));
    }

    void damagedBoxIsWipedAndReopened()
    {
        QTemporaryDir dir;
        BoxStore boxes(dir.path());
        QVERIFY(boxes.init());
        QFile file(boxes.filePath(QString::fromLatin1(ApiCacheStore::boxName)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x7f'));
        file.close();

        SecretGuard::clearCaptured();
        Result<std::unique_ptr<ApiCacheStore>> cache = openApiCacheStore(boxes);
        QVERIFY(cache);
        QCOMPARE(cache.value()->box()->count(), 0);
        const QString log = SecretGuard::captured().join('\n');
        QVERIFY2(log.contains(QLatin1String("Error opening cache_box: ")) && log.contains(QLatin1String(". Wiping and retrying...")),
                 qPrintable(log));
    }

    void unopenedStoreRefusesToClear()
    {
        QTemporaryDir dir;
        BoxStore boxes(dir.path());
        // Built directly instead of through openApiCacheStore(), so no box is open and the clear
        // must report failure.
        ApiCacheStore cache(boxes);
        QVERIFY(!cache.clearSeriesCache());
    }
};

QTEST_GUILESS_MAIN(TestApiCacheStore)
#include "test_api_cache_store.moc"

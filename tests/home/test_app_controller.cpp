/*
 * Checks that categories set in C++ reach QML as lists of maps with an id and a name, and that the
 * QML singleton factory returns the registered controller. The data rows name the three list
 * properties, and one test body runs for each of them.
 */
#include "home/app_controller.h"

#include <QSignalSpy>
#include <QTest>

class TestAppController : public QObject
{
    Q_OBJECT

private Q_SLOTS:

    void listsStartEmptyAndReachQmlAsMaps_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::newRow("live") << QByteArray("liveCategories");
        QTest::newRow("vod") << QByteArray("vodCategories");
        QTest::newRow("series") << QByteArray("seriesCategories");
    }

    void listsStartEmptyAndReachQmlAsMaps()
    {
        QFETCH(QByteArray, property);
        AppController controller;
        QCOMPARE(controller.property(property).toList(), QVariantList());

        // Looks up the property's own notify signal by name, so the spy fits whichever list the
        // data row chose.
        const QMetaProperty meta = controller.metaObject()->property(controller.metaObject()->indexOfProperty(property));
        QSignalSpy changed(&controller, meta.notifySignal());
        const QList<Category> categories{{-1, QStringLiteral("All")}, {42, QStringLiteral("News")}};
        if (property == "liveCategories")
            controller.setLiveCategories(categories);
        else if (property == "vodCategories")
            controller.setVodCategories(categories);
        else
            controller.setSeriesCategories(categories);

        QCOMPARE(changed.count(), 1);
        const QVariantList maps = controller.property(property).toList();
        QCOMPARE(maps.size(), 2);
        QCOMPARE(maps.at(1).toMap().value(QStringLiteral("id")).toLongLong(), 42);
        QCOMPARE(maps.at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("News"));
        // The negative id of the first category must survive the conversion to a map.
        QCOMPARE(maps.at(0).toMap().value(QStringLiteral("id")).toLongLong(), -1);
    }

    void qmlSingletonIsTheRegisteredOne()
    {
        AppController provided;
        QmlSingleton<AppController>::provide(&provided);
        // Asked twice, because repeated calls must return the same registered object and not a new
        // one.
        QCOMPARE(AppControllerSingleton::create(nullptr, nullptr), &provided);
        QCOMPARE(AppControllerSingleton::create(nullptr, nullptr), &provided);
    }
};

QTEST_GUILESS_MAIN(TestAppController)
#include "test_app_controller.moc"

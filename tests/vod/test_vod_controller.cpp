#include "accounts/public_content/public_content.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"
#include "fixtures/xtream_fixture.h"
#include "vod/vod_controller.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelto_VodPlugin)

using namespace std::chrono_literals;

namespace {
QByteArray movies(int count, const QString &categoryId, int firstId)
{
    QJsonArray list;
    for (int index = 0; index < count; ++index)
        list.append(QJsonObject{{"stream_id", firstId + index}, {"name", QStringLiteral("EN - Film %1").arg(index)},
                                {"category_id", categoryId}, {"container_extension", "mp4"}, {"rating", "7"}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

const QByteArray publicContent =
    R"({"success":true,"data":[{"title":"Free Film","streamUrl":"http://127.0.0.1:1/free.mp4","category":"Free"},)"
    R"({"title":"Free Show","streamUrl":"http://127.0.0.1:1/show.mp4","category":"Shows","type":"Series"}]})";

qsizetype countOfCategory(const VodItemList &items, qint64 categoryId)
{
    qsizetype count = 0;
    for (qsizetype index = 0; index < items.size(); ++index)
        count += items.categoryId(index) == categoryId ? 1 : 0;
    return count;
}

QStringList names(const VodItemList &items)
{
    QStringList result;
    for (qsizetype index = 0; index < items.size(); ++index)
        result.append(items.text(index, VodItemList::nameText));
    return result;
}
} // namespace

class TestVodController : public QObject
{
    Q_OBJECT

private:
    TestStores m_stores;
    std::unique_ptr<BoxStore> m_boxes;
    ApiClient m_client{BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {})};
    std::unique_ptr<XtreamFixture> m_fixture;
    std::unique_ptr<XtreamApiService> m_xtream;
    CredentialsReadySignal m_ready;
    QStringList m_locked;
    QStringList m_hidden;
    HttpFixtureServer m_backend;
    std::chrono::milliseconds m_categoryLimit{15s};

    void answerNextCategory(int count, const QString &categoryId, int firstId, int delayMs = 0)
    {
        m_fixture->enqueue(QStringLiteral("get_vod_streams"),
                           FixtureResponse{.body = movies(count, categoryId, firstId), .delayMs = delayMs});
    }

    void saveUser(const User &user)
    {
        QVERIFY(RecordBox<UserAdapter>(m_boxes->box(QString::fromLatin1(usersBoxName))).put(user.id, user));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::currentUserId, QString::number(user.id))));
    }

    std::unique_ptr<VodController> makeController(std::chrono::milliseconds pause = 1ms)
    {
        CategoryRules rules{
            [this]() -> QCoro::Task<QStringList> { co_return QStringList(m_hidden); },
            // A copy: GCC 12 moves a member named in co_return.
            [this]() -> QCoro::Task<std::optional<QStringList>> { co_return std::optional<QStringList>(m_locked); },
            [](QString pin) -> QCoro::Task<bool> { co_return pin == QLatin1String("1234"); }};
        return std::make_unique<VodController>(VodServices{
            .xtream = *m_xtream,
            .client = m_client,
            .boxes = *m_boxes,
            .secure = m_stores.storage,
            .preferences = m_stores.preferences,
            .credentialsReady = m_ready,
            .categoryRules = rules,
            .publicMovieContent = [this]() -> QCoro::Task<QList<PlaylistEntry>> {
                PublicContentClient content(BackendConfig(m_backend.url().adjusted(QUrl::StripTrailingSlash), {}));
                co_return co_await content.fetchPublicMovieContent();
            },
            .categoryLimit = m_categoryLimit,
            .batchPause = pause,
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_boxes = std::make_unique<BoxStore>(m_stores.dir.filePath(QStringLiteral("boxes")));
        QVERIFY(m_boxes->init());
        QVERIFY(m_boxes->open(QString::fromLatin1(usersBoxName)));
        QVERIFY(m_backend.start());
        m_backend.route("GET", QStringLiteral("/api/public-content"),
                        FixtureResponse{.body = publicContent});
        m_ready.markCredentialsReady();
    }

    void init()
    {
        m_fixture = std::make_unique<XtreamFixture>();
        QVERIFY(m_fixture->start());
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::serverUrl, m_fixture->serverUrl())));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::username, m_fixture->username())));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::password, m_fixture->password())));
        m_xtream = std::make_unique<XtreamApiService>(m_client, m_stores.storage, XtreamContext{m_boxes.get()});
        QCoro::waitFor(m_xtream->loadCredentials());
        m_fixture->setBody(QStringLiteral("get_vod_categories"),
                           R"([{"category_id":"10","category_name":"Big"},{"category_id":"20","category_name":"Small"}])");
        m_fixture->setBody(QStringLiteral("get_vod_streams"), "[" + movies(1234, "10", 1).mid(1).chopped(1) + ","
                                                                + movies(3, "20", 5000).mid(1).chopped(1) + "]");
        m_locked.clear();
        m_hidden.clear();
        m_categoryLimit = 15s;
        User xtream;
        xtream.id = 1;
        xtream.name = QStringLiteral("Panel");
        xtream.url = m_fixture->serverUrl();
        saveUser(xtream);
    }

    void cleanup()
    {
        m_xtream.reset();
        m_fixture.reset();
    }

    void largeCategoryPagesInAndKeepsOutOfANewerSelection()
    {
        auto vod = makeController(40ms);
        QAbstractItemModelTester tester(vod->movies(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<int> inserted;
        connect(vod->movies(), &QAbstractItemModel::rowsInserted, this,
                [&inserted](const QModelIndex &, int first, int last) { inserted.append(last - first + 1); });
        answerNextCategory(1234, "10", 1);
        QCoro::waitFor(vod->refreshAllData());
        QCOMPARE(vod->selectedMovieCategoryId(), QStringLiteral("10"));
        QTRY_COMPARE_WITH_TIMEOUT(vod->moviesByCategory().value(QStringLiteral("10")).size(), 1234, 10000);
        QCOMPARE(vod->movies()->rowCount(), 1234);
        QCOMPARE(inserted, (QList<int>{500, 234}));
        QCOMPARE(vod->movies()->items().text(0, VodItemList::nameText), QStringLiteral("EN - Film 0"));
        // Reopening shows the stored list in two steps, without a request.
        m_fixture->clearRequests();
        answerNextCategory(3, "20", 5000);
        vod->selectMovieCategory(QStringLiteral("20"));
        QTRY_COMPARE(vod->movies()->rowCount(), 3);
        vod->selectMovieCategory(QStringLiteral("10"));
        QCOMPARE(vod->movies()->rowCount(), 500);
        QTRY_COMPARE(vod->movies()->rowCount(), 1234);
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 1);

        // A slow category loses the grid to the one picked after it; its full list is still kept.
        QTRY_VERIFY(!vod->isLoading());
        answerNextCategory(1234, "10", 1);
        QCoro::waitFor(vod->refreshAllData());
        QTRY_VERIFY(vod->movies()->rowCount() >= 500);
        answerNextCategory(3, "20", 5000);
        vod->selectMovieCategory(QStringLiteral("20"));
        QTRY_COMPARE(vod->moviesByCategory().value(QStringLiteral("10")).size(), 1234);
        QTRY_COMPARE(vod->movies()->rowCount(), 3);
        QCOMPARE(names(vod->movies()->items()).first(), QStringLiteral("EN - Film 0"));
        QCOMPARE(vod->movies()->items().id(0), 5000);
    }

    void lateAnswerOfAnOldSelectionNeverReachesTheGrid()
    {
        auto vod = makeController();
        answerNextCategory(2, "10", 8000, 400);
        QCoro::waitFor(vod->refreshAllData());
        QTRY_COMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 1);
        answerNextCategory(3, "20", 5000);
        vod->selectMovieCategory(QStringLiteral("20"));
        QTRY_COMPARE(vod->moviesByCategory().value(QStringLiteral("10")).size(), 2);
        QCOMPARE(vod->movies()->rowCount(), 3);
        QCOMPARE(vod->movies()->items().id(0), 5000);
        QCOMPARE(vod->selectedMovieCategoryId(), QStringLiteral("20"));
    }

    void secondAskForALoadingCategoryJoinsIt()
    {
        auto vod = makeController();
        answerNextCategory(2, "20", 7000, 300);
        QCoro::waitFor(vod->detectSourceKind());
        QCoro::Task<> first = vod->fetchMoviesForCategory(QStringLiteral("20"));
        QCoro::Task<> second = vod->fetchMoviesForCategory(QStringLiteral("20"));
        QCoro::waitFor(std::move(second));
        QCoro::waitFor(std::move(first));
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 1);
        QCOMPARE(vod->moviesByCategory().value(QStringLiteral("20")).size(), 2);
    }

    void lockedCategoryStaysOutUntilUnlocked()
    {
        m_locked = QStringList{QStringLiteral("10")};
        auto vod = makeController();
        QSignalSpy locked(vod.get(), &VodController::categoryLocked);
        QCoro::waitFor(vod->refreshAllData());
        QCOMPARE(locked.value(0).value(0).toString(), QStringLiteral("10"));
        QCOMPARE(vod->movies()->rowCount(), 0);
        vod->selectMovieCategory(QStringLiteral("-1"));
        QTRY_COMPARE(vod->movies()->rowCount(), 3);
        vod->setSearchQuery(QStringLiteral("film"));
        QCOMPARE(vod->filteredItems().size(), 3);
        m_fixture->clearRequests();
        QCoro::waitFor(vod->ensureSimilarItemsLoaded(true, 10));
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 0);
        QCOMPARE(vod->itemsVersion(), 0);
        QVERIFY(!QCoro::waitFor(vod->unlockCategory(QStringLiteral("10"), QStringLiteral("0000"))));
        QCOMPARE(vod->movies()->rowCount(), 3);
        QVERIFY(QCoro::waitFor(vod->unlockCategory(QStringLiteral("10"), QStringLiteral("1234"))));
        QCOMPARE(vod->movies()->rowCount(), 1237);
        QCOMPARE(vod->filteredItems().size(), 1237);
        // Similar titles: at most 150, asked once per category.
        answerNextCategory(400, "20", 9000);
        QCoro::waitFor(vod->ensureSimilarItemsLoaded(true, 20));
        QCOMPARE(vod->moviesByCategory().value(QStringLiteral("20")).size(), 150);
        QCOMPARE(vod->itemsVersion(), 1);
        m_fixture->clearRequests();
        QCoro::waitFor(vod->ensureSimilarItemsLoaded(true, 20));
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 0);
        // A reload asked while a load runs runs after it; the new account locks the category again.
        QCoro::waitFor(vod->refreshAllData());
        QTRY_VERIFY(vod->isCategoryLocked(QStringLiteral("10")));
        QTRY_VERIFY(!vod->isLoading());
        QVERIFY(vod->moviesByCategory().value(QStringLiteral("20")).isEmpty());
    }

    void aLockAddedMidSessionReachesEveryList_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("byOpening");
        QTest::newRow("a category, tapped") << "10" << "grid" << "20" << true;
        QTest::newRow("All, the settings closed") << "-1" << "grid" << "20" << false;
        QTest::newRow("All, tapped again") << "-1" << "grid" << "20" << true;
        QTest::newRow("search, the settings closed") << "-1" << "search" << "20" << false;
        QTest::newRow("similar row, the title opened again") << "-1" << "similar" << "10" << true;
    }

    // A category is locked while its films are on screen (category 10 holds 1234 films, 20 three);
    // the next tap, the next opening of a title or the settings closing finds the lock.
    void aLockAddedMidSessionReachesEveryList()
    {
        QFETCH(QString, shown);
        QFETCH(QString, view);
        QFETCH(QString, lock);
        QFETCH(bool, byOpening);
        auto vod = makeController();
        answerNextCategory(1234, "10", 1);
        QCoro::waitFor(vod->refreshAllData());
        QTRY_VERIFY(!vod->isLoading());
        vod->selectMovieCategory(shown);
        QTRY_COMPARE(vod->movies()->rowCount(), shown == QLatin1String("-1") ? 1237 : 1234);
        const auto lockedInView = [&] {
            const VodItemList items = view == QLatin1String("similar") ? vod->similarItems(true, 5000)
                                      : view == QLatin1String("search")  ? vod->filteredItems()
                                                                         : vod->movies()->items();
            return countOfCategory(items, lock.toLongLong());
        };
        if (view == QLatin1String("search"))
            vod->setSearchQuery(QStringLiteral("film"));
        if (view == QLatin1String("similar"))
            QCoro::waitFor(vod->fetchMovieDetails(QStringLiteral("5000")));
        QTRY_VERIFY(lockedInView() > 0 || shown == QLatin1String("10"));

        m_locked = QStringList{lock};
        QSignalSpy asked(vod.get(), &VodController::categoryLocked);
        QSignalSpy openable(vod.get(), &VodController::categoryOpenable);
        if (view == QLatin1String("similar")) {
            QCoro::waitFor(vod->fetchMovieDetails(QStringLiteral("5000")));
            QTRY_VERIFY(!vod->similarItems(true, 5000).isEmpty());
        } else if (byOpening) {
            const QString tapped = shown == QLatin1String("10") ? lock : shown;
            vod->requestCategoryAccess(tapped);
            QTRY_COMPARE(asked.size() + openable.size(), 1);
            QCOMPARE(asked.size(), tapped == lock ? 1 : 0);
        } else {
            QCoro::waitFor(vod->fetchVodCategories());
        }
        QCOMPARE(lockedInView(), 0);
        QTRY_COMPARE(vod->movies()->rowCount(), shown == QLatin1String("-1") && lock == QLatin1String("10") ? 3 : 1234);
        QTRY_VERIFY(!vod->isLoading());
    }

    void aFailedCategoryLoadSaysSoUntilOneSucceeds_data()
    {
        QTest::addColumn<bool>("isMovie");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("films, server error") << true << 500 << 0;
        QTest::newRow("films, answer too late") << true << 200 << 3000;
        QTest::newRow("series, server error") << false << 503 << 0;
    }

    void aFailedCategoryLoadSaysSoUntilOneSucceeds()
    {
        QFETCH(bool, isMovie);
        QFETCH(int, status);
        QFETCH(int, delayMs);
        m_categoryLimit = 300ms;
        const QString action = isMovie ? QStringLiteral("get_vod_categories") : QStringLiteral("get_series_categories");
        m_fixture->setBody(QStringLiteral("get_series_categories"), R"([{"category_id":"30","category_name":"Shows"}])");
        m_fixture->enqueue(action, FixtureResponse{.status = status, .body = R"([{"category_id":"10","category_name":"Late"}])",
                                                   .delayMs = delayMs});
        auto vod = makeController();
        QCoro::waitFor(vod->detectSourceKind());
        const auto failed = [&] { return isMovie ? vod->movieCategoriesFailed() : vod->seriesCategoriesFailed(); };
        const auto fetch = [&] { QCoro::waitFor(isMovie ? vod->fetchVodCategories() : vod->fetchSeriesCategories()); };
        fetch();
        QVERIFY(failed());
        QVERIFY(!vod->errorMessage().isEmpty());
        QTRY_VERIFY(!vod->isLoading());
        fetch();
        QVERIFY(!failed());
        QVERIFY(!(isMovie ? vod->movieCategories() : vod->seriesCategories()).isEmpty());
    }

    void allListOfTheAccountSurvivesARestart()
    {
        {
            auto first = makeController();
            QCoro::waitFor(first->detectSourceKind());
            QCoro::waitFor(first->fetchMoviesForCategory(QStringLiteral("-1")));
            QTRY_COMPARE(first->moviesByCategory().value(QStringLiteral("-1")).size(), 1237);
        }
        m_fixture->clearRequests();
        auto restarted = makeController();
        QCoro::waitFor(restarted->detectSourceKind());
        QCoro::waitFor(restarted->fetchMoviesForCategory(QStringLiteral("-1")));
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 0);
        QCOMPARE(restarted->movies()->rowCount(), 500);
        QTRY_COMPARE(restarted->movies()->rowCount(), 1237);
        QCOMPARE(restarted->movies()->items().at(0), restarted->moviesByCategory().value(QStringLiteral("-1")).at(0));
        // A reload empties the cache of the account it leaves.
        QCoro::waitFor(restarted->refreshAllData());
        QTRY_VERIFY(!restarted->isLoading());
        QVERIFY(!m_boxes->box(QString::fromLatin1(VodController::cacheBoxName))->contains(QStringLiteral("user_1_all_movies")));
    }

    void hiddenCategoriesFollowTheAccount()
    {
        m_hidden = QStringList{QStringLiteral("10")};
        auto vod = makeController();
        answerNextCategory(3, "20", 5000);
        QCoro::waitFor(vod->refreshAllData());
        QCOMPARE(vod->movieCategoriesWithAll().size(), 2);
        QCOMPARE(vod->selectedMovieCategoryId(), QStringLiteral("20"));
        QTRY_VERIFY(!vod->isLoading());
        m_hidden = QStringList{QStringLiteral("10"), QStringLiteral("20")};
        QCoro::waitFor(vod->refreshAllData());
        QTRY_VERIFY(!vod->isLoading());
        // Every category hidden: only "All" is left, and it is selected.
        QCOMPARE(vod->movieCategoriesWithAll(), (QList<Category>{Category{-1, QStringLiteral("All")}}));
        QCOMPARE(vod->selectedMovieCategoryId(), QStringLiteral("-1"));
        QTRY_COMPARE(vod->movies()->rowCount(), 1237);
    }

    void gridIsReachableFromQml()
    {
        auto vod = makeController();
        QmlSingleton<VodController>::provide(vod.get());
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData("import QtQuick\nimport Zelto.Vod\nItem {\n"
                                "  property int rows: VodController.movies.count\n"
                                "  property string selected: VodController.selectedMovieCategoryId\n"
                                "  property int categories: VodController.movieCategoriesWithAllMaps().length\n"
                                "  Component.onCompleted: VodController.reload() }"),
                 qPrintable(scene.errors()));
        answerNextCategory(1234, "10", 1);
        QTRY_COMPARE(scene.rootObject()->property("rows").toInt(), 1234);
        QCOMPARE(scene.rootObject()->property("selected").toString(), QStringLiteral("10"));
        QTRY_VERIFY(!vod->isLoading());
        answerNextCategory(3, "20", 5000);
        QMetaObject::invokeMethod(vod.get(), "selectMovieCategoryAt", Q_ARG(int, 2));
        QTRY_COMPARE(scene.rootObject()->property("rows").toInt(), 3);
    }

    void accountSwitchDoesNotMixCatalogues()
    {
        auto vod = makeController();
        answerNextCategory(1234, "10", 1);
        QCoro::waitFor(vod->refreshAllData());
        QTRY_COMPARE(vod->moviesByCategory().value(QStringLiteral("10")).size(), 1234);
        QTRY_VERIFY(!vod->isLoading());

        User free;
        free.id = 2;
        free.name = QStringLiteral("Free");
        free.sourceType = SourceType::freeContent;
        saveUser(free);
        QCoro::waitFor(vod->refreshAllData());
        QTRY_VERIFY(!vod->isLoading());
        QVERIFY(!vod->isXtream());
        QCOMPARE(vod->movieCategories().size(), 1);
        QTRY_COMPARE(names(vod->movies()->items()), QStringList{"Free Film"});
        QCOMPARE(vod->seriesCategories().value(0).name, QStringLiteral("Shows"));

        QTemporaryDir dir;
        QFile playlist(dir.filePath(QStringLiteral("list.m3u")));
        QVERIFY(playlist.open(QIODevice::WriteOnly));
        playlist.write("#EXTM3U\n#EXTINF:-1 group-title=\"Films\",Playlist Film (2001)\nhttp://127.0.0.1:1/movie/u/p/9.mp4\n");
        playlist.close();
        User m3u;
        m3u.id = 3;
        m3u.name = QStringLiteral("List");
        m3u.sourceType = SourceType::m3uFile;
        m3u.m3uFilePath = playlist.fileName();
        saveUser(m3u);
        QCoro::waitFor(vod->refreshAllData());
        QTRY_VERIFY(!vod->isLoading());
        QTRY_COMPARE(names(vod->movies()->items()), QStringList{"Playlist Film (2001)"});
        QCOMPARE(vod->movies()->items().at(0).year, QStringLiteral("2001"));
        QVERIFY(!vod->moviesByCategory().contains(QStringLiteral("10")));
        // Playlist addresses carry credentials: their lists are never written to the plain cache.
        QVERIFY(!m_boxes->box(QString::fromLatin1(VodController::cacheBoxName))
                     || !m_boxes->box(QString::fromLatin1(VodController::cacheBoxName))->contains(QStringLiteral("user_3_all_movies")));
    }
};

QTEST_MAIN(TestVodController)
#include "test_vod_controller.moc"

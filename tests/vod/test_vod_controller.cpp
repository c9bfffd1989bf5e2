/*
 * Drives the film and series controller against a local panel server with real storage, and reads
 * the outcome from its grid model, its lists per category and its signals. The stores are opened
 * once for the run, while the panel, the login and account 1 are set up again before each test. A
 * test usually queues the panel's answers, makes a controller, starts a load and waits for the
 * grid to settle. The hidden and locked lists are shared with the controller's rules, so a test
 * can change them while it runs. A few tests call the cache format, the item model and the
 * similar-titles index directly.
 */
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/content_fixture.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"
#include "fixtures/xtream_fixture.h"
#include "vod/detail/similar_titles.h"
#include "vod/vod_catalogue_cache.h"
#include "vod/vod_controller.h"

#include <QAbstractItemModelTester>
#include <QCborValue>
#include <QCoroFuture>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPromise>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// Pulls the statically linked QML module into this program; without it the import in
// gridIsReachableFromQml() would find no module.
Q_IMPORT_QML_PLUGIN(Zelto_VodPlugin)

using namespace std::chrono_literals;

namespace {
/** @brief The test's hidden and locked lists as they stand when read, and the PIN check it was given. */
class TestCategoryRules : public CategoryRules
{
public:
    // Keeps references to both lists, not copies, so a change to m_hidden or m_locked after
    // makeController() is seen at the next read. The lists must therefore outlive this object, and
    // a temporary must not be passed.
    TestCategoryRules(const QStringList &hidden, const QStringList &locked, std::function<QCoro::Task<bool>(QString)> checkPin)
        : m_hidden(hidden), m_locked(locked), m_checkPin(std::move(checkPin))
    {
    }

    QCoro::Task<QStringList> readHiddenCategoryIds() const override { co_return QStringList(m_hidden); }
    QCoro::Task<std::optional<QStringList>> readLockedCategoryIds() const override
    {
        // A copy: GCC 12 moves a member named in co_return.
        co_return std::optional<QStringList>(m_locked);
    }
    // Hands on the task of the stored function instead of awaiting it. A lambda that is a
    // coroutine reads its captures from the function object kept here, so this object has to
    // outlive a check that is still suspended.
    QCoro::Task<bool> checkAppPin(QString pin) const override { return m_checkPin(std::move(pin)); }

private:
    const QStringList &m_hidden;
    const QStringList &m_locked;
    std::function<QCoro::Task<bool>(QString)> m_checkPin;
};

// Builds a panel answer with consecutive ids from firstId, while the names start again at Film 0
// in each list. Two lists can therefore hold the same names, and tests tell them apart by id:
// movies(3, "20", 5000) gives ids 5000 to 5002.
QByteArray movies(int count, const QString &categoryId, int firstId)
{
    QJsonArray list;
    for (int index = 0; index < count; ++index)
        list.append(QJsonObject{{"stream_id", firstId + index}, {"name", QStringLiteral("EN - Film %1").arg(index)},
                                {"category_id", categoryId}, {"container_extension", "mp4"}, {"rating", "7"}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

// One film and one series: only the second entry carries a type. Adjacent raw strings join into a
// single JSON text.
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

QList<qint64> ids(const VodItemList &items)
{
    QList<qint64> result;
    for (qsizetype index = 0; index < items.size(); ++index)
        result.append(items.id(index));
    return result;
}

// Gives plain items, all in category 10, with ids and names counting together: titles(2, "New ",
// 100) gives New 0 with id 100 and New 1 with id 101.
VodItemList titles(int count, const QString &prefix, qint64 firstId = 1)
{
    VodItemList items;
    for (int index = 0; index < count; ++index) {
        VodItem item;
        item.id = firstId + index;
        item.name = prefix + QString::number(index);
        item.catId = 10;
        items.append(item);
    }
    return items;
}

// The longest time the test's thread, which is the interface's, went without running a timer.
class TickProbe
{
public:
    // The timer is due every 5 ms, and each run restarts the clock and keeps the largest gap seen.
    // If the thread is busy for 80 ms, the next run records about 80. A gap still open when
    // longest() is called is not counted, so the event loop must run once more after the work
    // being measured.
    TickProbe()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_timer.start();
    }
    qint64 longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest{0};
};
} // namespace

class TestVodController : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole run, so what one test stores is still there for the next; init()
    // rewrites the login and the account and empties the cache. It is declared before m_boxes,
    // whose files lie in its folder, and so is destroyed after it.
    TestStores m_stores;
    std::unique_ptr<BoxStore> m_boxes;
    ApiClient m_client{BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {})};
    std::unique_ptr<XtreamFixture> m_fixture;
    std::unique_ptr<XtreamApiService> m_xtream;
    CredentialsReadySignal m_ready;
    QStringList m_locked;
    QStringList m_hidden;
    HttpFixtureServer m_backend;
    // Read when makeController() runs; a test that wants a shorter deadline has to set it before
    // that call.
    std::chrono::milliseconds m_categoryLimit{15s};

    // Queues one answer for the next film request, ahead of the standing body from init(). The
    // queue goes by action and not by category: the next request takes the answer whichever
    // category it asks for, so queue in the order in which the controller will ask.
    void answerNextCategory(int count, const QString &categoryId, int firstId, int delayMs = 0)
    {
        m_fixture->enqueue(QStringLiteral("get_vod_streams"),
                           FixtureResponse{.body = movies(count, categoryId, firstId), .delayMs = delayMs});
    }

    // Stores the account and also makes it the current one. A controller that already exists takes
    // notice at its next detectSourceKind() or refreshAllData(), which the account tests use to
    // switch under a running controller.
    void saveUser(const User &user)
    {
        QVERIFY(RecordBox<UserAdapter>(m_boxes->box(QString::fromLatin1(usersBoxName))).put(user.id, user));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::currentUserId, QString::number(user.id))));
    }

    // The pause between two batches of a long list is 1 ms unless a test needs time to act between
    // them. Tests keep the controller in a local variable, so it is gone before cleanup() drops
    // the panel service it was given.
    std::unique_ptr<VodController> makeController(std::chrono::milliseconds pause = 1ms,
                                                  std::function<QCoro::Task<bool>(QString)> checkPin = {})
    {
        // An empty function stands for the default check, which accepts 1234 at once.
        if (!checkPin)
            checkPin = [](QString pin) -> QCoro::Task<bool> { co_return pin == QLatin1String("1234"); };
        return std::make_unique<VodController>(VodServices{
            .xtream = *m_xtream,
            .client = m_client,
            .boxes = *m_boxes,
            .secure = m_stores.storage,
            .preferences = m_stores.preferences,
            .credentialsReady = m_ready,
            .categoryRules = std::make_shared<TestCategoryRules>(m_hidden, m_locked, std::move(checkPin)),
            .publicContent = BackendConfig(m_backend.url().adjusted(QUrl::StripTrailingSlash), {}),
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

    // The order matters: the panel must be running before its address and login can be stored, and
    // the service is made after that so that loadCredentials() reads the new ones.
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
        // Cuts the brackets off two arrays and joins them into one list of 1237 films: ids 1 to
        // 1234 in category 10 and 5000 to 5002 in category 20. A film request gets this body when
        // nothing is queued, whichever category it names, so tests of a single category queue
        // their own answer.
        m_fixture->setBody(QStringLiteral("get_vod_streams"), "[" + movies(1234, "10", 1).mid(1).chopped(1) + ","
                                                                + movies(3, "20", 5000).mid(1).chopped(1) + "]");
        m_locked.clear();
        m_hidden.clear();
        m_categoryLimit = 15s;
        // Each test starts without a cached catalogue.
        const Result<Box *> cache = m_boxes->open(QString::fromLatin1(VodController::cacheBoxName));
        QVERIFY(cache);
        QVERIFY(cache.value()->clear());
        // The id becomes part of the cache key, which is why tests look for user_1_all_movies.
        User xtream;
        xtream.id = 1;
        xtream.name = QStringLiteral("Panel");
        xtream.url = m_fixture->serverUrl();
        saveUser(xtream);
    }

    // The service goes before the panel it talks to.
    void cleanup()
    {
        m_xtream.reset();
        m_fixture.reset();
    }

    void largeCategoryPagesInAndKeepsOutOfANewerSelection()
    {
        auto vod = makeController(40ms);
        // Checks the model's signals against its rows during each change and fails the test when
        // they disagree, for instance when an insertion announces the wrong range.
        QAbstractItemModelTester tester(vod->movies(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<int> inserted;
        connect(vod->movies(), &QAbstractItemModel::rowsInserted, this,
                [&inserted](const QModelIndex &, int first, int last) { inserted.append(last - first + 1); });
        // Queued before the refresh because refreshAllData() goes on to load the first category by
        // itself.
        answerNextCategory(1234, "10", 1);
        QCoro::waitFor(vod->refreshAllData());
        QCOMPARE(vod->selectedMovieCategoryId(), QStringLiteral("10"));
        QTRY_COMPARE_WITH_TIMEOUT(vod->moviesByCategory().value(QStringLiteral("10")).size(), 1234, 10000);
        QCOMPARE(vod->movies()->rowCount(), 1234);
        // The first 500 films arrive as a reset and are not counted here; the remaining 734 follow
        // as insertions of 500 and 234.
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
        // The one request is for category 20, asked for the first time; category 10 came back from
        // memory.
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 1);

        // A slow category loses the grid to the one picked after it; its full list is still kept.
        QTRY_VERIFY(!vod->isLoading());
        answerNextCategory(1234, "10", 1);
        QCoro::waitFor(vod->refreshAllData());
        // At least 500 rows means the first batch is on screen. With the 40 ms pause there is
        // normally still a batch to come when the other category is picked.
        QTRY_VERIFY(vod->movies()->rowCount() >= 500);
        answerNextCategory(3, "20", 5000);
        vod->selectMovieCategory(QStringLiteral("20"));
        QTRY_COMPARE(vod->moviesByCategory().value(QStringLiteral("10")).size(), 1234);
        QTRY_COMPARE(vod->movies()->rowCount(), 3);
        QCOMPARE(names(vod->movies()->items()).first(), QStringLiteral("EN - Film 0"));
        // Both categories begin with a film of the same name, so the id is what proves whose list
        // is shown.
        QCOMPARE(vod->movies()->items().id(0), 5000);
    }

    void lateAnswerOfAnOldSelectionNeverReachesTheGrid()
    {
        auto vod = makeController();
        // Category 10 answers 400 ms late, so the choice of category 20 and its quick answer come
        // in between.
        answerNextCategory(2, "10", 8000, 400);
        QCoro::waitFor(vod->refreshAllData());
        // Waits until the slow answer has been taken by category 10's request; only then is the
        // next one queued for category 20.
        QTRY_COMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 1);
        answerNextCategory(3, "20", 5000);
        vod->selectMovieCategory(QStringLiteral("20"));
        // This wait ends once the late answer has arrived and been stored under its own category,
        // so the grid checks that follow run after the moment at which it could have done harm.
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
        // A QCoro task starts running when it is called, not when it is awaited. Both asks are
        // therefore under way before the first wait, and the 300 ms delay keeps the first load
        // open for the second to join.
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
        // Reading through value() gives an empty string when no signal came, so the comparison
        // fails instead of reading past the end of the spy.
        QCOMPARE(locked.value(0).value(0).toString(), QStringLiteral("10"));
        QCOMPARE(vod->movies()->rowCount(), 0);
        vod->selectMovieCategory(QStringLiteral("-1"));
        // "All" holds 1237 films, and 1234 of them are in the locked category, so 3 are left.
        QTRY_COMPARE(vod->movies()->rowCount(), 3);
        vod->setSearchQuery(QStringLiteral("film"));
        QCOMPARE(vod->filteredItems().size(), 3);
        m_fixture->clearRequests();
        // Asking for similar titles must not become a way round the lock: no request goes out for
        // the locked category, and the version stays at 0 because no list changed.
        QCoro::waitFor(vod->ensureSimilarItemsLoaded(true, 10));
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 0);
        QCOMPARE(vod->itemsVersion(), 0);
        QVERIFY(!QCoro::waitFor(vod->unlockCategory(QStringLiteral("10"), QStringLiteral("0000"))));
        QCOMPARE(vod->movies()->rowCount(), 3);
        QVERIFY(QCoro::waitFor(vod->unlockCategory(QStringLiteral("10"), QStringLiteral("1234"))));
        // The right PIN brings the 1234 films back into the open "All" list and the running search
        // at once, without batches: 3 + 1234 = 1237.
        QCOMPARE(vod->movies()->rowCount(), 1237);
        QCOMPARE(vod->filteredItems().size(), 1237);
        // Similar titles: at most 150, asked once per category.
        answerNextCategory(400, "20", 9000);
        QCoro::waitFor(vod->ensureSimilarItemsLoaded(true, 20));
        // The panel sent 400 films, of which 150 are kept. The version rises to 1, and the
        // repeated ask below is met from memory.
        QCOMPARE(vod->moviesByCategory().value(QStringLiteral("20")).size(), 150);
        QCOMPARE(vod->itemsVersion(), 1);
        m_fixture->clearRequests();
        QCoro::waitFor(vod->ensureSimilarItemsLoaded(true, 20));
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 0);
        // A reload asked while a load runs runs after it; the new account locks the category again.
        QCoro::waitFor(vod->refreshAllData());
        QTRY_VERIFY(vod->isCategoryLocked(QStringLiteral("10")));
        QTRY_VERIFY(!vod->isLoading());
        // The short list kept for similar titles does not survive the reload.
        QVERIFY(vod->moviesByCategory().value(QStringLiteral("20")).isEmpty());
    }

    void anUnlockAnsweredAfterAReloadIsRefused()
    {
        m_locked = QStringList{QStringLiteral("10")};
        // The PIN check answers only when the test opens the gate.
        QPromise<void> gate;
        gate.start();
        // The future is captured by the lambda and awaited on each check, so the unlock stays
        // suspended until the test finishes the gate, even with the right PIN.
        auto vod = makeController(1ms, [opened = gate.future()](QString pin) -> QCoro::Task<bool> {
            co_await opened;
            co_return pin == QLatin1String("1234");
        });
        QCoro::waitFor(vod->refreshAllData());
        QTRY_VERIFY(!vod->isLoading());
        QSignalSpy unlocked(vod.get(), &VodController::categoryUnlocked);
        QSignalSpy refused(vod.get(), &VodController::categoryUnlockRefused);
        // Starts the check and returns at once, which lets the reload below overtake it. When the
        // gate opens, the PIN is correct but the answer belongs to the state before the reload, so
        // it is refused.
        vod->requestUnlock(QStringLiteral("10"), QStringLiteral("1234"));
        QCoro::waitFor(vod->refreshAllData());
        gate.finish();
        QTRY_COMPARE(refused.count(), 1);
        QCOMPARE(unlocked.count(), 0);
        QVERIFY(vod->isCategoryLocked(QStringLiteral("10")));
    }

    // The columns are the category on screen, the list that is examined, the category locked
    // meanwhile, and whether a tap or opening finds the lock (true) or the categories being
    // fetched again, as when the settings close (false).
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
        // Reads the examined list anew at each call and counts the films of the locked category in
        // it, so the same check serves before and after the lock.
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
        // Makes sure the films to be hidden really were visible, or the zero at the end would
        // prove nothing. The first row is exempt: it shows category 10 and locks 20, whose films
        // are not on screen.
        QTRY_VERIFY(lockedInView() > 0 || shown == QLatin1String("10"));

        m_locked = QStringList{lock};
        QSignalSpy asked(vod.get(), &VodController::categoryLocked);
        QSignalSpy openable(vod.get(), &VodController::categoryOpenable);
        if (view == QLatin1String("similar")) {
            QCoro::waitFor(vod->fetchMovieDetails(QStringLiteral("5000")));
            // The row must still offer something, so that finding no locked films is not merely
            // the result of an empty list. Film 5000 is in category 20, and its neighbours there
            // stay open.
            QTRY_VERIFY(!vod->similarItems(true, 5000).isEmpty());
        } else if (byOpening) {
            // With category 10 on screen the tap goes to the locked category 20 and must report it
            // locked. With "All" on screen the tap goes to "All" itself, which must report
            // openable although a category inside it is now locked.
            const QString tapped = shown == QLatin1String("10") ? lock : shown;
            vod->requestCategoryAccess(tapped);
            QTRY_COMPARE(asked.size() + openable.size(), 1);
            QCOMPARE(asked.size(), tapped == lock ? 1 : 0);
        } else {
            QCoro::waitFor(vod->fetchVodCategories());
        }
        QCOMPARE(lockedInView(), 0);
        // "All" without category 10 leaves 3 films and without category 20 leaves 1237 - 3 = 1234,
        // the same number as category 10 on its own.
        QTRY_COMPARE(vod->movies()->rowCount(), shown == QLatin1String("-1") && lock == QLatin1String("10") ? 3 : 1234);
        QTRY_VERIFY(!vod->isLoading());
    }

    void aFailedCategoryLoadSaysSoUntilOneSucceeds_data()
    {
        QTest::addColumn<bool>("isMovie");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("films, server error") << true << 500 << 0;
        // The answer is a good one, but it comes after 3000 ms against a limit of 300 ms; lateness
        // alone makes it a failure.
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
        // Queued for one request only: the first fetch meets this answer, and the second gets the
        // standing body and succeeds. The list inside is well formed in each row, so the status or
        // the delay is what fails it.
        m_fixture->enqueue(action, FixtureResponse{.status = status, .body = R"([{"category_id":"10","category_name":"Late"}])",
                                                   .delayMs = delayMs});
        auto vod = makeController();
        QCoro::waitFor(vod->detectSourceKind());
        const auto failed = [&] { return isMovie ? vod->movieCategoriesFailed() : vod->seriesCategoriesFailed(); };
        const auto fetch = [&] { QCoro::waitFor(isMovie ? vod->fetchVodCategories() : vod->fetchSeriesCategories()); };
        fetch();
        QVERIFY(failed());
        QVERIFY(!vod->errorMessage().isEmpty());
        // Lets the failed load end completely before the second one starts, so that the two are
        // separate loads.
        QTRY_VERIFY(!vod->isLoading());
        fetch();
        QVERIFY(!failed());
        QVERIFY(!(isMovie ? vod->movieCategories() : vod->seriesCategories()).isEmpty());
    }

    // Closed while the panel is still silent: the deadline that passes afterwards finds nothing to touch.
    void aControllerClosedDuringTheCategoryLoadIsLeftAlone()
    {
        m_categoryLimit = 100ms;
        m_fixture->enqueue(QStringLiteral("get_vod_categories"),
                           FixtureResponse{.body = R"([{"category_id":"10","category_name":"Late"}])", .delayMs = 3000});
        auto vod = makeController();
        QCoro::waitFor(vod->detectSourceKind());
        // Started without waiting, since a wait would last until the deadline and the controller
        // has to be closed before that.
        Async::fireAndForget(vod->fetchVodCategories());
        QTRY_COMPARE(m_fixture->requestCount(QStringLiteral("get_vod_categories")), 1);
        vod.reset();
        QElapsedTimer sinceClosed;
        sinceClosed.start();
        // Keeps the event loop running for five times the limit, 500 ms here. A deadline that
        // resumed code of the destroyed controller would do so during this wait.
        QTRY_VERIFY(sinceClosed.elapsed() > 5 * m_categoryLimit.count());
    }

    // The panel's "All" list changed since the last run: the cached one shows first, then the
    // panel's replaces it in place; a reload keeps the cache, and an empty answer removes it.
    void restartIsServedFromTheCacheThenRefreshedInPlace()
    {
        {
            // Lives in its own block, so it is destroyed before the next controller starts and
            // only the stored cache carries over.
            auto first = makeController();
            QCoro::waitFor(first->detectSourceKind());
            QCoro::waitFor(first->fetchMoviesForCategory(QStringLiteral("-1")));
            QTRY_COMPARE(first->moviesByCategory().value(QStringLiteral("-1")).size(), 1237);
        }
        m_fixture->clearRequests();
        // The delay gives the cached list time to appear in full before the panel's 600 films
        // replace it.
        m_fixture->enqueue(QStringLiteral("get_vod_streams"), FixtureResponse{.body = movies(600, "20", 7000), .delayMs = 300});
        auto restarted = makeController();
        QList<int> counts;
        connect(restarted->movies(), &VodItemModel::countChanged, this, [&] { counts.append(restarted->movies()->rowCount()); });
        QSignalSpy resets(restarted->movies(), &QAbstractItemModel::modelReset);
        QCoro::waitFor(restarted->detectSourceKind());
        QCoro::waitFor(restarted->fetchMoviesForCategory(QStringLiteral("-1")));
        QTRY_COMPARE(restarted->movies()->rowCount(), 1237);
        QCOMPARE(restarted->movies()->items().id(0), 1);
        QCOMPARE(restarted->movies()->items().at(0), restarted->moviesByCategory().value(QStringLiteral("-1")).at(0));
        // Showing the cached list resets the model, so the resets up to here are set aside. An
        // equal number later shows that the panel's list went in without one, which would cost a
        // view its scroll position.
        const qsizetype resetsOfTheCachedList = resets.size();
        QTRY_COMPARE(restarted->movies()->items().id(0), 7000);
        // The cached list takes two steps, 500 and then the whole 1237; the panel's list follows
        // in a single change to 600.
        QCOMPARE(counts, (QList<int>{500, 1237, 600}));
        QCOMPARE(resets.size(), resetsOfTheCachedList);
        QCOMPARE(restarted->moviesByCategory().value(QStringLiteral("-1")).size(), 600);
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 1);

        QCoro::waitFor(restarted->refreshAllData());
        QTRY_VERIFY(!restarted->isLoading());
        restarted.reset();
        Box *box = m_boxes->box(QString::fromLatin1(VodController::cacheBoxName));
        QVERIFY(box->contains(QStringLiteral("user_1_all_movies")));

        // The cache now holds the 600 films of the last answer, so the counts below run 500, 600
        // and then 0 when the empty answer arrives.
        m_fixture->enqueue(QStringLiteral("get_vod_streams"), FixtureResponse{.body = "[]", .delayMs = 300});
        auto emptied = makeController();
        counts.clear();
        connect(emptied->movies(), &VodItemModel::countChanged, this, [&] { counts.append(emptied->movies()->rowCount()); });
        QCoro::waitFor(emptied->detectSourceKind());
        QCoro::waitFor(emptied->fetchMoviesForCategory(QStringLiteral("-1")));
        QTRY_COMPARE(counts, (QList<int>{500, 600, 0}));
        QVERIFY(emptied->moviesByCategory().value(QStringLiteral("-1")).isEmpty());
        emptied.reset();
        QVERIFY(!box->contains(QStringLiteral("user_1_all_movies")));
    }

    // A cached list that breaks off after its first rows: those rows go, and the panel's list shows alone.
    void aCacheBrokenPastItsFirstRowsGivesWayToThePanelsList()
    {
        Box *box = m_boxes->box(QString::fromLatin1(VodController::cacheBoxName));
        const QByteArray whole = VodCatalogueCache::encode(titles(800, QStringLiteral("Old "), 50000));
        // Three quarters of 800 similar films is about 600. That is more than the 500 of the first
        // step, so those rows can be shown before the break is reached.
        QVERIFY(box->putEncoded(VodCatalogueCache::key(1, true), whole.first(whole.size() * 3 / 4)));
        auto vod = makeController();
        QList<int> counts;
        connect(vod->movies(), &VodItemModel::countChanged, this, [&] { counts.append(vod->movies()->rowCount()); });
        QCoro::waitFor(vod->detectSourceKind());
        vod->selectMovieCategory(QStringLiteral("-1"));
        QTRY_COMPARE(vod->movies()->rowCount(), 1237);
        QTRY_VERIFY(!vod->isLoading());
        // Checked again once loading is over, to catch cached rows that might still be added
        // behind the panel's list.
        QCOMPARE(vod->movies()->rowCount(), 1237);
        QCOMPARE(vod->movies()->items().id(0), 1);
        // Shows that the broken cache really was on screen for a moment; otherwise the test would
        // pass without having used it.
        QCOMPARE(counts.value(0), 500);
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 1);
    }

    void aCacheOfOneAccountIsNeverShownForAnother()
    {
        {
            auto first = makeController();
            QCoro::waitFor(first->detectSourceKind());
            QCoro::waitFor(first->fetchMoviesForCategory(QStringLiteral("-1")));
            QTRY_COMPARE(first->moviesByCategory().value(QStringLiteral("-1")).size(), 1237);
        }
        // Both accounts use the same panel address, so only the account id keeps their caches
        // apart. From here on the panel answers with four films whose ids are not in the first
        // list.
        m_fixture->setBody(QStringLiteral("get_vod_streams"), movies(4, "20", 9000));
        User other;
        other.id = 7;
        other.name = QStringLiteral("Other");
        other.url = m_fixture->serverUrl();
        saveUser(other);
        QSet<qint64> seen;
        // Collects the ids on screen at each change of the row count, so a film shown only for a
        // moment is noticed too. Id 1 is the mark of the first account's list.
        const auto watch = [&](VodItemModel *model) {
            connect(model, &VodItemModel::countChanged, this, [&seen, model] {
                for (const qint64 id : ids(model->items()))
                    seen.insert(id);
            });
        };
        {
            auto vod = makeController();
            watch(vod->movies());
            QCoro::waitFor(vod->detectSourceKind());
            vod->selectMovieCategory(QStringLiteral("-1"));
            QTRY_COMPARE(ids(vod->movies()->items()), (QList<qint64>{9000, 9001, 9002, 9003}));
            // One request was made by the first controller and one by this one: the other
            // account's cache did not spare it.
            QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_streams")), 2);
        }
        QVERIFY(!seen.contains(1));

        // The account changes while a large cache of account 1 is read: what was read is dropped.
        Box *box = m_boxes->box(QString::fromLatin1(VodController::cacheBoxName));
        // Large enough that the read is still going on when the account is switched right after
        // the selection.
        QVERIFY(box->putEncoded(VodCatalogueCache::key(1, true), VodCatalogueCache::encode(titles(50000, QStringLiteral("Old ")))));
        User panel;
        panel.id = 1;
        panel.name = QStringLiteral("Panel");
        panel.url = m_fixture->serverUrl();
        saveUser(panel);
        auto switching = makeController();
        watch(switching->movies());
        QCoro::waitFor(switching->detectSourceKind());
        switching->selectMovieCategory(QStringLiteral("-1"));
        // The controller learns of the switch through detectSourceKind() below. Until then it is
        // still reading the cache of account 1, whose rows must not appear afterwards.
        saveUser(other);
        QCoro::waitFor(switching->detectSourceKind());
        QTRY_COMPARE_WITH_TIMEOUT(ids(switching->movies()->items()), (QList<qint64>{9000, 9001, 9002, 9003}), 60000);
        QVERIFY(!seen.contains(1));
    }

    // 100,000 films: fetched, decoded, shown and cached, then read back by a restarted controller
    // and refreshed; the interface's thread keeps running its timers throughout.
    void aHugeCatalogueIsCachedAndReadBackWhileTheInterfaceKeepsTicking()
    {
        constexpr int count = 100000;
        // Takes the place of the panel made in init(). Its address and login have to be stored,
        // and the service built again, because the existing service has already loaded the old
        // ones.
        ContentFixture content(ContentShape{.movies = count});
        QVERIFY(content.start());
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::serverUrl, content.serverUrl())));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::username, content.username())));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::password, content.password())));
        m_xtream = std::make_unique<XtreamApiService>(m_client, m_stores.storage, XtreamContext{m_boxes.get()});
        QCoro::waitFor(m_xtream->loadCredentials());
        const QString first = QStringLiteral("Generated Movie 1 (2020)");
        qint64 loadGap = 0;
        {
            TickProbe probe;
            auto vod = makeController();
            QCoro::waitFor(vod->detectSourceKind());
            vod->selectMovieCategory(QStringLiteral("-1"));
            QTRY_COMPARE_WITH_TIMEOUT(vod->moviesByCategory().value(QStringLiteral("-1")).size(), count, 60000);
            QCOMPARE(vod->movies()->rowCount(), count);
            // The cache entry comes later than the full grid. Leaving the block before it exists
            // could leave the restarted controller with nothing to read back.
            QTRY_VERIFY_WITH_TIMEOUT(m_boxes->box(QString::fromLatin1(VodController::cacheBoxName))->contains(QStringLiteral("user_1_all_movies")),
                                     60000);
            loadGap = probe.longest();
        }
        content.xtream().clearRequests();
        // Holds back the panel's answer for a second, so that the cached films can be on screen
        // before the refresh replaces them.
        content.setAnswerDelay(1000);
        TickProbe probe;
        auto restarted = makeController();
        // Cached rows come as a reset and insertions. The first dataChanged therefore marks the
        // panel's list being written over them: none may have come when all rows are there, and
        // one must follow.
        QSignalSpy refreshed(restarted->movies(), &QAbstractItemModel::dataChanged);
        QCoro::waitFor(restarted->detectSourceKind());
        QElapsedTimer clock;
        clock.start();
        restarted->selectMovieCategory(QStringLiteral("-1"));
        QTRY_VERIFY_WITH_TIMEOUT(restarted->movies()->rowCount() > 0, 60000);
        const qint64 firstRowsMs = clock.elapsed();
        QCOMPARE(restarted->movies()->items().text(0, VodItemList::nameText), first);
        QTRY_COMPARE_WITH_TIMEOUT(restarted->movies()->rowCount(), count, 60000);
        QCOMPARE(refreshed.size(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.size() > 0, 60000);
        QCOMPARE(restarted->movies()->rowCount(), count);
        QCOMPARE(content.xtream().requestCount(QStringLiteral("get_vod_streams")), 1);
        // Taken before the controller is destroyed, so freeing 100,000 films does not count
        // towards the gap.
        const qint64 readGap = probe.longest();
        restarted.reset();
        qInfo("%d films: longest gap %lld ms while loaded and cached, %lld ms while read back and refreshed; first rows "
              "after %lld ms",
              count, loadGap, readGap, firstRowsMs);
        QVERIFY2(loadGap < 1000, qPrintable(QStringLiteral("%1 ms").arg(loadGap)));
        QVERIFY2(readGap < 1000, qPrintable(QStringLiteral("%1 ms").arg(readGap)));
    }

    // The second step of a stored list shown in two is the rest of the list as it is then: a
    // change of the locks meanwhile has already shown all of it.
    void aListShownInTwoStepsIsNotDoubledByALockChange()
    {
        auto vod = makeController();
        QAbstractItemModelTester tester(vod->movies(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        answerNextCategory(1234, "10", 1);
        QCoro::waitFor(vod->refreshAllData());
        QTRY_COMPARE(vod->moviesByCategory().value(QStringLiteral("10")).size(), 1234);
        QTRY_VERIFY(!vod->isLoading());
        answerNextCategory(3, "20", 5000);
        vod->selectMovieCategory(QStringLiteral("20"));
        QTRY_COMPARE(vod->movies()->rowCount(), 3);
        vod->selectMovieCategory(QStringLiteral("10"));
        QCOMPARE(vod->movies()->rowCount(), 500);
        // Locks the other category, not the one on screen: the change leaves these films alone but
        // makes the controller rebuild the grid between the two steps.
        m_locked = QStringList{QStringLiteral("20")};
        QCoro::Task<> reading = vod->readCategoryLocks();
        // No event has been processed since the 500 rows, so the remaining ones came from reading
        // the locks and not from the waiting second step.
        QCOMPARE(vod->movies()->rowCount(), 1234);
        QCoreApplication::sendPostedEvents();
        QCoro::waitFor(std::move(reading));
        // A second step with a fixed remainder of 734 would give 1968 rows here. The count of
        // distinct ids below also rules out repeats within 1234 rows.
        QCOMPARE(vod->movies()->rowCount(), 1234);
        const QList<qint64> shown = ids(vod->movies()->items());
        QCOMPARE(QSet<qint64>(shown.begin(), shown.end()).size(), 1234);
    }

    // What the cache stored before (the box's own CBOR of the compact maps) and what it stores now
    // read the same either way, odd elements included.
    void aCacheWrittenEitherWayReadsTheSame()
    {
        VodItem full;
        full.id = 7;
        full.name = QStringLiteral("Été à Paris");
        full.ext = QStringLiteral("mkv");
        full.catId = 3;
        full.rating = QStringLiteral("8.1");
        full.img = QStringLiteral("http://127.0.0.1:1/a.jpg");
        full.plot = QString();
        full.year = QStringLiteral("2011");
        full.dur = QStringLiteral("95m");
        full.genre = QStringLiteral("Drama, Romance");
        VodItem sparse;
        sparse.id = 8;
        sparse.name = QStringLiteral("Heat 1995");
        // Two ordinary films, a text in place of a map, a map with values of unexpected types and
        // an empty map. One of the five is refused, which leaves four.
        const QVariantList stored{full.toCacheJson().toVariantMap(), sparse.toCacheJson().toVariantMap(), QStringLiteral("junk"),
                                  QVariantMap{{"id", "42"}, {"rating", 7.5}, {"year", ""}, {"genre", QVariantList{"a", 1}}, {"dur", QVariant()}},
                                  QVariantMap{}};
        // Reads the elements one by one through QVariant and JSON, and skips those that give no
        // item. It is the yardstick for the direct decoder.
        const auto readTheOldWay = [](const QVariantList &elements) {
            VodItemList items;
            for (const QVariant &element : elements) {
                if (std::optional<VodItem> item = VodItem::fromCacheJson(QJsonValue::fromVariant(element), true))
                    items.append(*item);
            }
            return items;
        };
        const VodItemList expected = readTheOldWay(stored);
        QCOMPARE(expected.size(), 4);
        const std::optional<VodItemList> decoded = VodCatalogueCache::decode(QCborValue::fromVariant(stored).toCbor(), true);
        QVERIFY(decoded);
        QCOMPARE(decoded->size(), expected.size());
        for (qsizetype index = 0; index < expected.size(); ++index)
            QCOMPARE(decoded->at(index), expected.at(index));
        // The opposite direction: what encode() writes is read through the generic CBOR and JSON
        // route and must give the same items.
        const VodItemList readBack = readTheOldWay(QCborValue::fromCbor(VodCatalogueCache::encode(expected)).toVariant().toList());
        QCOMPARE(readBack.size(), expected.size());
        for (qsizetype index = 0; index < expected.size(); ++index)
            QCOMPARE(readBack.at(index), expected.at(index));
        QVERIFY(!VodCatalogueCache::decode(QCborValue(QStringLiteral("not a list")).toCbor(), true));
        // A list that has lost its last three bytes gives no value at all, not the items before
        // the break.
        QVERIFY(!VodCatalogueCache::decode(QCborValue::fromVariant(stored).toCbor().chopped(3), true));
    }

    void modelTakesARefreshedListInPlace_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("grows") << 3 << 5;
        QTest::newRow("shrinks") << 5 << 2;
        QTest::newRow("as long") << 4 << 4;
        QTest::newRow("from empty") << 0 << 3;
        QTest::newRow("to empty") << 3 << 0;
    }

    void modelTakesARefreshedListInPlace()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        VodItemModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setItems(titles(before, QStringLiteral("Old ")));
        // The spies are attached after the first setItems(), so its reset is not counted against
        // the replacement.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy counted(&model, &VodItemModel::countChanged);
        model.replaceItems(titles(after, QStringLiteral("New "), 100));
        QCOMPARE(resets.size(), 0);
        // Rows present in both lists change in one signal, and the rest is inserted or removed.
        // Going from 3 to 5 changes three rows and adds two; from or to an empty list nothing
        // overlaps, so there is no change signal.
        QCOMPARE(changed.size(), std::min(before, after) > 0 ? 1 : 0);
        QCOMPARE(counted.size(), before == after ? 0 : 1);
        QCOMPARE(model.rowCount(), after);
        for (int row = 0; row < after; ++row) {
            QCOMPARE(model.data(model.index(row), VodItemModel::nameRole).toString(), QStringLiteral("New %1").arg(row));
            QCOMPARE(model.data(model.index(row), VodItemModel::idRole).toString(), QString::number(100 + row));
        }
        // Growing keeps the rows shown and adds the rest; a list no longer than the shown one changes nothing.
        model.growTo(titles(after + 2, QStringLiteral("New "), 100));
        QCOMPARE(model.rowCount(), after + 2);
        // The model holds at least two rows here, even in the row that ends empty, so a list of
        // one is never longer and must leave both the rows and their names alone.
        model.growTo(titles(1, QStringLiteral("Other ")));
        QCOMPARE(model.rowCount(), after + 2);
        QCOMPARE(model.data(model.index(0), VodItemModel::nameRole).toString(), QStringLiteral("New 0"));
        QCOMPARE(resets.size(), 0);
    }

    void similarTitlesComeInTheirGroups_data()
    {
        QTest::addColumn<qint64>("category");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<qint64>>("expected");
        // Title 2 matches in category and genre, 3 in category only, 4 in genre only and 5 in
        // neither, which gives the order 2, 3, 4, 5. The open title 1 and title 6 in the locked
        // category are left out.
        QTest::newRow("category and genre first") << qint64(10) << "Action, Drama" << 15 << QList<qint64>{2, 3, 4, 5};
        QTest::newRow("at most the count") << qint64(10) << "Action, Drama" << 3 << QList<qint64>{2, 3, 4};
        // With category 0 the genre alone decides: 2 and 4 are dramas and come first, then 3 and 5
        // in their order in the lists.
        QTest::newRow("no category: genre first") << qint64(0) << "Drama" << 15 << QList<qint64>{2, 4, 3, 5};
        QTest::newRow("no genre: category first") << qint64(20) << "" << 15 << QList<qint64>{4, 5, 2, 3};
    }

    // Title 1 is the open one; category 30 is locked; title 2 appears twice, first in category 10.
    void similarTitlesComeInTheirGroups()
    {
        QFETCH(qint64, category);
        QFETCH(QString, genre);
        QFETCH(int, count);
        QFETCH(QList<qint64>, expected);
        const auto list = [](const QList<std::tuple<qint64, qint64, QString>> &rows) {
            VodItemList items;
            for (const auto &[id, catId, itemGenre] : rows) {
                VodItem item;
                item.id = id;
                item.catId = catId;
                item.genre = itemGenre;
                item.name = QStringLiteral("Title %1").arg(id);
                items.append(item);
            }
            return items;
        };
        const SimilarTitles index(QList<VodItemList>{
            list({{1, 10, "Action"}, {2, 10, "Drama"}, {3, 10, "Comedy"}}),
            list({{2, 20, "Drama"}, {4, 20, "Drama"}, {5, 20, "Horror"}, {6, 30, "Drama"}})});
        // The first appearance of a repeated title counts. That is why title 2 does not lead the
        // row for category 20, although the second list places it there.
        QCOMPARE(index.item(2)->catId, 10);
        const VodItemList picked = index.pick({.self = 1, .categoryId = category, .genre = genre,
                                               .lockedCategories = {30}},
                                              count);
        QCOMPARE(ids(picked), expected);
    }

    void hiddenCategoriesFollowTheAccount()
    {
        m_hidden = QStringList{QStringLiteral("10")};
        auto vod = makeController();
        answerNextCategory(3, "20", 5000);
        QCoro::waitFor(vod->refreshAllData());
        // "All" and the one category that is not hidden.
        QCOMPARE(vod->movieCategoriesWithAll().size(), 2);
        QCOMPARE(vod->selectedMovieCategoryId(), QStringLiteral("20"));
        QTRY_VERIFY(!vod->isLoading());
        m_hidden = QStringList{QStringLiteral("10"), QStringLiteral("20")};
        QCoro::waitFor(vod->refreshAllData());
        QTRY_VERIFY(!vod->isLoading());
        // Every category hidden: only "All" is left, and it is selected.
        QCOMPARE(vod->movieCategoriesWithAll(), (QList<Category>{Category{-1, QStringLiteral("All")}}));
        QCOMPARE(vod->selectedMovieCategoryId(), QStringLiteral("-1"));
        // Hiding takes a category out of the menu, but its films still count under "All". A locked
        // category, by contrast, loses its films there as well.
        QTRY_COMPARE(vod->movies()->rowCount(), 1237);
    }

    void gridIsReachableFromQml()
    {
        auto vod = makeController();
        // The controller is provided before the engine exists, so the QML below binds to this
        // object. The engine is declared after the controller and is therefore destroyed first.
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
        // Called by name through the meta-object, which only works while the method is open to
        // QML. The result is not checked here; a failed call would show as three rows that never
        // come.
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
        // From here the lists come from the backend's public content. Its series entry must not
        // count as a film, so one film category and one film are left.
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
        // Closing writes the text out, so the controller finds the complete playlist when it opens
        // the file by its path.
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
        // The year is taken from the end of the name, while the name itself keeps it.
        QCOMPARE(vod->movies()->items().at(0).year, QStringLiteral("2001"));
        // Category 10 belonged to the first account; finding it here would mean that lists had
        // been carried over two switches.
        QVERIFY(!vod->moviesByCategory().contains(QStringLiteral("10")));
        // Playlist addresses carry credentials: their lists are never written to the plain cache.
        QVERIFY(!m_boxes->box(QString::fromLatin1(VodController::cacheBoxName))
                     || !m_boxes->box(QString::fromLatin1(VodController::cacheBoxName))->contains(QStringLiteral("user_3_all_movies")));
    }
};

QTEST_MAIN(TestVodController)
#include "test_vod_controller.moc"

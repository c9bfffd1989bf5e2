/*
 * Runs the application in one window against a local content server and drives the movie browser
 * and the watch list with keys. initTestCase builds the services, signs an account in and then
 * loads the QML; the tests share that window and account, and init restores locks, catalogue and
 * filters before each of them. Results are read from QML items found by object name and from the
 * controllers in the ServiceRegistry. Focus, pages and replies settle in the event loop, so many
 * checks wait with QTRY macros. Pure functions for addresses, columns and progress are tested from
 * tables.
 */
#include "accounts/models/category_cache.h"
#include "accounts/sessions/auth_controller.h"
#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "app/full_root.h"
#include "core/navigation/app_navigator.h"
#include "core/registry/service_registry.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "fixtures/content_fixture.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"
#include "vod/browser/vod_grid.h"
#include "vod/vod_controller.h"
#include "vod/watchlist/image_url.h"
#include "vod/watchlist/watchlist_tab_model.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Static QML plugins have to be named in the executable, or the linker may drop them and the
// imports of the application's QML would fail.
Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_VodPlugin)

namespace {
// Has to stay a multiple of 6, since the filter test expects exactly a third and a sixth of it.
// The count of 111 for the search there also rests on the names running from Film 0 to Film 599.
constexpr int bigCategory = 600;
// Ends in the id of the account made in initTestCase; the two have to change together.
const QString accountKey = QStringLiteral("vod_watchlist_2001");

// Category 10 holds bigCategory films, every third an action film of 1999; category 11 three dramas.
QByteArray films(const QString &category)
{
    QJsonArray list;
    // Odd ids are rated 8.1 and even ones 6, which is what the rating filter separates. Ids start
    // at 1 and names at 0, so Film 1 has id 2 and the rating 6.
    const auto add = [&list](int id, const QString &name, const QString &categoryId, const QString &genre, const QString &year) {
        list.append(QJsonObject{{"stream_id", id}, {"name", name}, {"category_id", categoryId}, {"container_extension", "mp4"},
                                {"rating", id % 2 ? "8.1" : "6"}, {"genre", genre}, {"year", year}, {"stream_icon", ""}});
    };
    // An empty category id asks for the films of both categories.
    if (category.isEmpty() || category == QLatin1String("10")) {
        for (int index = 0; index < bigCategory; ++index)
            add(1 + index, QStringLiteral("Film %1").arg(index), QStringLiteral("10"), index % 3 ? QStringLiteral("Drama") : QStringLiteral("Action"),
                index % 3 ? QStringLiteral("2015") : QStringLiteral("1999"));
    }
    if (category.isEmpty() || category == QLatin1String("11")) {
        for (int index = 0; index < 3; ++index)
            add(9001 + index, QStringLiteral("Locked Drama %1").arg(index), QStringLiteral("11"), QStringLiteral("Drama"), QStringLiteral("2001"));
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}
} // namespace

class TestVodScreens : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Preferences> m_preferences;
    ContentFixture m_content;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Belongs to the engine as its root object, so it must not be used after the engine is reset.
    QQuickWindow *m_window{nullptr};
    // Read from secure storage during setup; the PIN test needs it for the right answer and to
    // pick a wrong one.
    QString m_appPin;
    // Time since the last paced key, shared by key() and the hand-made events of the watch list
    // test.
    QElapsedTimer m_sinceKey;

    static VodController *vod() { return ServiceRegistry::global().find<VodController>(); }
    static WatchlistController *watchlist() { return ServiceRegistry::global().find<WatchlistController>(); }
    static const SecureStorageService &storage() { return *ServiceRegistry::global().find<SecureStorageService>(); }

    // Runs the script in the window's own QML context, so names such as stack, snackbar and
    // pushNamed resolve as they do inside the window. A failing script is logged and gives an
    // invalid value, which callers see as false.
    QVariant evaluate(const QString &expression)
    {
        QQmlExpression script(qmlContext(m_window), m_window, expression);
        const QVariant value = script.evaluate();
        if (script.hasError())
            qWarning("script failed: %s", qPrintable(script.error().toString()));
        return value;
    }

    QQuickItem *item(const QString &objectName) const { return find(m_window->contentItem(), objectName); }

    // Searches depth first along the visual children and returns the first match, or null. Cards
    // made by a view hang in this tree, though not necessarily in the QObject tree that findChild
    // walks.
    static QQuickItem *find(QQuickItem *under, const QString &objectName)
    {
        if (under->objectName() == objectName)
            return under;
        for (QQuickItem *child : under->childItems())
            if (QQuickItem *found = find(child, objectName))
                return found;
        return nullptr;
    }

    // For menus and dialogs, which are popups and no items, so find() cannot see them.
    QObject *object(const QString &objectName) const { return m_window->findChild<QObject *>(objectName); }

    // Says on failure where the focus really is. Inside a QTRY macro that warning can repeat while
    // the focus is still moving.
    bool hasFocus(const QString &objectName) const
    {
        QQuickItem *found = item(objectName);
        if (found && found->hasActiveFocus())
            return true;
        QQuickItem *focused = m_window->activeFocusItem();
        qWarning("focus is on %s, not %s", focused ? qPrintable(QString::fromLatin1(focused->metaObject()->className()) + QLatin1Char(' ') + focused->objectName()) : "nothing",
                 qPrintable(objectName));
        return false;
    }

    // Items drop a fresh key press that comes within 35 ms of the last one they took, as a remote bounces.
    void key(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // Waits a little longer than the 35 ms limit, so that no press is dropped. Before the
            // first key the timer is not valid and there is nothing to wait for.
            QTRY_VERIFY(!m_sinceKey.isValid() || m_sinceKey.elapsed() > 40);
            QTest::keyClick(m_window, key);
            m_sinceKey.start();
        }
    }

    // Sends text without the pause of key(), so it is meant for input fields. Characters outside
    // Latin-1 would be lost in the conversion.
    void type(const QString &text)
    {
        for (const QChar character : text)
            QTest::keyClick(m_window, character.toLatin1());
    }

    void showRoute(const QString &route)
    {
        QVERIFY(evaluate(QStringLiteral("pushNamed(\"%1\", {}, true)").arg(route)).toBool());
        // The new page becomes usable once the transition is over; page() and the focus checks
        // look at the current item, so returning earlier could test the wrong page.
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"%1\"").arg(route)).toBool());
    }

    QObject *page() { return evaluate(QStringLiteral("stack.currentItem")).value<QObject *>(); }
    VodGrid *vodGrid() { return page()->findChild<VodGrid *>(); }
    QQuickItem *gridView() { return item(QStringLiteral("vodGrid")); }
    // Counts the cards offered to the view so far, which grows page by page, while matchCount on
    // the VodGrid counts the films that pass the filters.
    int gridCount() { return gridView()->property("count").toInt(); }
    int gridColumns() { return gridView()->property("columns").toInt(); }

    // The browser on the movie catalogue with category 10 chosen and its first category row focused.
    void openMovies()
    {
        showRoute(QStringLiteral("/vod_movies"));
        QTRY_VERIFY(hasFocus(QStringLiteral("VodCategory_0")));
        // The full count shows that the films have arrived, so a test can go on with keys at once.
        QTRY_COMPARE(vodGrid()->property("matchCount").toInt(), bigCategory);
        QCOMPARE(vod()->selectedMovieCategoryId(), QStringLiteral("10"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before anything asks for a standard path, so that settings and caches land in
        // test folders and not in the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_content.start());
        // Category names that hold no genre, so the genre filter goes by the films' own genre.
        m_content.xtream().setBody(QStringLiteral("get_vod_categories"),
                                   R"([{"category_id":"10","category_name":"Big"},{"category_id":"11","category_name":"Small"}])");
        // Answers by the category_id of the query. A request without one yields an empty text, for
        // which films() returns both categories.
        m_content.xtream().setHandler(QStringLiteral("get_vod_streams"), [](const QUrlQuery &query) {
            return XtreamFixture::jsonAnswer(films(query.queryItemValue(QStringLiteral("category_id"))));
        });
        buildOfflineFullRoot(m_dir, m_preferences);
        // A failed check inside the helper ends only the helper, so the failure has to be asked
        // for here before the services are used.
        if (QTest::currentTestFailed())
            return;
        User account{2001, QStringLiteral("Fixture"), m_content.username(), m_content.password(), m_content.serverUrl()};
        // The account is stored first and then activated, and the watch list is loaded after that
        // because it belongs to the active account.
        QCoro::waitFor(ServiceRegistry::global().find<UsersController>()->addUser(account));
        QVERIFY(QCoro::waitFor(ServiceRegistry::global().find<AuthController>()->activateUser(account)));
        QCoro::waitFor(watchlist()->load());
        m_appPin = QCoro::waitFor(AppPinStore(storage()).readAppPin()).value_or(QString());
        // A missing PIN was turned into an empty text above, and this check catches it before the
        // PIN test depends on it.
        QCOMPARE(m_appPin.size(), 4);

        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        // Initial properties have to be set before load, which creates the root object. English is
        // fixed because tests compare visible texts such as Filters and Clear (2).
        m_engine->setInitialProperties({{QStringLiteral("language"), QStringLiteral("en")}});
        m_engine->load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        // value(0) gives null when the QML failed to load, so the next check reports that instead
        // of a crash.
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        QVERIFY(m_window);
        // The size matters for the layout: the width left for the grid decides its number of
        // columns.
        m_window->resize(1280, 720);
        m_window->show();
        m_window->requestActivate();
        // Without an active window no item gets active focus, and the focus checks would fail.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void init()
    {
        // Removes the lock left by lockedCategoryAsksThePin. It is written before the reload, in
        // the same order as in that test.
        QCoro::waitFor(CategoryListStore(storage()).writeLockedCategoryIds({}));
        QCoro::waitFor(vod()->refreshAllData());
        QTRY_VERIFY(!vod()->isLoading());
        // These three filters live in the shared controller and would otherwise carry over into
        // the next test. The search text is not among them, so a test that types one has to clear
        // it.
        vod()->setSelectedGenre({});
        vod()->setSelectedYear({});
        vod()->setMinRating(0);
    }

    void cleanupTestCase()
    {
        // The QML goes first, while the services it uses are still registered.
        m_engine.reset();
        ServiceRegistry::global().clear();
    }

    void imageReferences_data()
    {
        QTest::addColumn<QString>("serverUrl");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<bool>("fetchable");
        // Blanks around the base, the brackets and the doubled slash all go, and exactly one slash
        // joins the two parts.
        QTest::newRow("bracketed path, base with a slash") << " http://panel.test:8080/ " << "[//images/a.jpg]" << "http://panel.test:8080/images/a.jpg" << true;
        QTest::newRow("path, base without a slash") << "http://panel.test" << "/p/b.png" << "http://panel.test/p/b.png" << true;
        QTest::newRow("absolute address kept") << "http://panel.test" << "https://cdn.test/c.jpg" << "https://cdn.test/c.jpg" << true;
        QTest::newRow("empty reference") << "http://panel.test" << "" << "" << false;
        QTest::newRow("brackets only") << "http://panel.test" << "[]" << "" << false;
        // With no base the leading slashes are still dropped. What remains is a relative path, and
        // no poster can be fetched from that.
        QTest::newRow("no server base") << "" << "//images/a.jpg" << "images/a.jpg" << false;
        QTest::newRow("blank server base") << "   " << "a.jpg" << "a.jpg" << false;
        // The text begins with http, but its scheme is another one: it is kept as it stands and
        // refused as a poster address.
        QTest::newRow("not http") << "http://panel.test" << "httpfile:///etc/passwd" << "httpfile:///etc/passwd" << false;
        // Joining works with any base; the decision whether to fetch is a separate step, made by
        // posterAddress.
        QTest::newRow("file under a file server") << "file:///srv" << "poster.jpg" << "file:///srv/poster.jpg" << false;
    }

    // What an image reference of the content source becomes, and whether a poster may be fetched from it.
    void imageReferences()
    {
        QFETCH(QString, serverUrl);
        QFETCH(QString, reference);
        QFETCH(QString, resolved);
        QFETCH(bool, fetchable);
        const std::optional<QString> base = serverBaseOf(XtreamCredentials{serverUrl, QStringLiteral("u"), QStringLiteral("p"), {}});
        QCOMPARE(joinImageUrl(base, reference), resolved);
        // An empty poster address is the sign that nothing may be fetched.
        QCOMPARE(!posterAddress(resolved).isEmpty(), fetchable);
        QVERIFY(!serverBaseOf(std::nullopt));
    }

    void accountServerBaseFollowsTheAccount()
    {
        // The panel's address as the account's client holds it since its first request.
        QCOMPARE(vod()->accountServerBase(), m_content.serverUrl());
        QCOMPARE(vod()->resolveImageUrl(QStringLiteral("[/covers/1.jpg]")), m_content.serverUrl() + QStringLiteral("/covers/1.jpg"));
    }

    void layoutTables_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("gridColumns");
        QTest::addColumn<int>("watchlistColumns");
        // Each limit is tested together with the width just below it. The grid steps up at 600,
        // 960 and 1280 and skips three columns; the watch list steps up at 600, 900 and 1200.
        for (const auto &[width, grid, watch] : std::initializer_list<std::tuple<qreal, int, int>>{
                 {599, 2, 2}, {600, 4, 3}, {899, 4, 3}, {900, 4, 4}, {959, 4, 4}, {960, 5, 4}, {1199, 5, 4}, {1200, 5, 5}, {1279, 5, 5}, {1280, 6, 5}})
            QTest::newRow(qPrintable(QString::number(width))) << width << grid << watch;
    }

    void layoutTables()
    {
        QFETCH(qreal, width);
        QFETCH(int, gridColumns);
        QFETCH(int, watchlistColumns);
        QCOMPARE(VodGrid::columnsForWidth(width), gridColumns);
        QCOMPARE(WatchlistTabModel::columnsForWidth(width), watchlistColumns);
    }

    void drawerMode_data()
    {
        QTest::addColumn<bool>("tv");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<qreal>("available");
        QTest::addColumn<bool>("drawer");
        // The height alone is enough here, since a width of 1000 passes in itself. The narrow area
        // below shows the opposite case: a large window with only 799 left for the page.
        QTest::newRow("short window") << false << QSizeF(1000, 500) << 1000.0 << true;
        QTest::newRow("desktop window") << false << QSizeF(1280, 720) << 1280.0 << false;
        QTest::newRow("narrow area") << false << QSizeF(1280, 720) << 799.0 << true;
        // Smaller than the short window in both directions, yet without a drawer, because the TV
        // flag comes first.
        QTest::newRow("tv, small") << true << QSizeF(640, 400) << 640.0 << false;
    }

    void drawerMode()
    {
        QFETCH(bool, tv);
        QFETCH(QSizeF, window);
        QFETCH(qreal, available);
        QFETCH(bool, drawer);
        QCOMPARE(VodGrid::isDrawerMode(tv, window.width(), window.height(), available), drawer);
    }

    void watchValues_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<double>("progress");
        // 7500 seconds are 125 minutes, shown as 120 at the most. Without a duration the progress
        // cannot be a share of the film, and here it comes out as full.
        QTest::newRow("no duration, past two hours") << qint64(7500) << qint64(0) << 120 << 1.0;
        QTest::newRow("three hours") << qint64(10800) << qint64(20000) << 120 << 0.54;
        // 1830 seconds are 30.5 minutes, cut to 30, while the progress of 1830 out of 3660 is
        // exactly 0.5.
        QTest::newRow("half") << qint64(1830) << qint64(3660) << 30 << 0.5;
        QTest::newRow("negative") << qint64(-5) << qint64(-1) << 0 << 0.0;
    }

    void watchValues()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(int, minutes);
        QFETCH(double, progress);
        QCOMPARE(WatchlistTabModel::watchedMinutes(position), minutes);
        QCOMPARE(WatchlistTabModel::progress(position, duration), progress);
    }

    // Right from a category row enters the grid; the arrows run along the rows and on to the next
    // one; Left on the first column and Up on the first row leave the grid; OK opens the title.
    void gridFocusByArrows()
    {
        openMovies();
        key(Qt::Key_Down, 2);
        QTRY_VERIFY(hasFocus(QStringLiteral("VodCategory_2")));
        // There are three rows for two server categories, so a third Down has nowhere to go and
        // the focus must stay.
        key(Qt::Key_Down);
        QVERIFY(hasFocus(QStringLiteral("VodCategory_2")));
        key(Qt::Key_Up, 2);
        QVERIFY(hasFocus(QStringLiteral("VodCategory_0")));

        key(Qt::Key_Right);
        QTRY_VERIFY(hasFocus(QStringLiteral("FirstGridItem")));
        // The cards share one glow: the focused card holds it, and it hides while no card is focused.
        QQuickItem *glow = item(QStringLiteral("cardGlow"));
        QVERIFY(glow);
        // The glow moves by changing its parent, so the parent tells which card holds it. The
        // first card is named FirstGridItem, the later ones vodCard with their index.
        QCOMPARE(glow->parentItem(), item(QStringLiteral("FirstGridItem")));
        QVERIFY(glow->isVisible());
        const int columns = gridColumns();
        // The columns follow from the width of the main area, not from the 1280 of the window,
        // since the category column takes its share.
        QCOMPARE(columns, VodGrid::columnsForWidth(item(QStringLiteral("vodMainArea"))->width()));
        // From card 0 this many steps reach the last column of the first row.
        key(Qt::Key_Right, columns - 1);
        QVERIFY(hasFocus(QStringLiteral("vodCard%1").arg(columns - 1)));
        QCOMPARE(glow->parentItem(), item(QStringLiteral("vodCard%1").arg(columns - 1)));
        QVERIFY(glow->isVisible());
        // One more Right does not stop at the edge: it goes to the card whose index equals the
        // number of columns, the first of the second row.
        key(Qt::Key_Right);
        QVERIFY(hasFocus(QStringLiteral("vodCard%1").arg(columns)));
        // Left on the first column goes back to the first category row, not the selected one.
        key(Qt::Key_Left);
        QVERIFY(hasFocus(QStringLiteral("VodCategory_0")));
        QVERIFY(!glow->isVisible());
        key(Qt::Key_Right);
        QTRY_VERIFY(hasFocus(QStringLiteral("FirstGridItem")));
        key(Qt::Key_Right);
        // Away from the first column Left only moves one card back, in contrast to the step out of
        // the grid above.
        key(Qt::Key_Left);
        QVERIFY(hasFocus(QStringLiteral("FirstGridItem")));
        key(Qt::Key_Up);
        QVERIFY(hasFocus(QStringLiteral("vodSearchField")));
        key(Qt::Key_Down);
        QTRY_VERIFY(hasFocus(QStringLiteral("FirstGridItem")));
        // Moves to the second card, Film 1, whose data the expected map below repeats.
        key(Qt::Key_Right);

        QSignalSpy routes(ServiceRegistry::global().find<AppNavigator>(), &AppNavigator::routeRequested);
        key(Qt::Key_Return);
        QCOMPARE(routes.count(), 1);
        QCOMPARE(routes.at(0).at(0).toString(), QStringLiteral("/media_detail"));
        // The id travels as text. Film 1 has the even id 2, so its rating is 6, and its index is
        // no multiple of 3, so its year is 2015.
        const QVariantMap expected{{"movieId", "2"}, {"isMovie", true}, {"name", "Film 1"}, {"image", ""}, {"rating", "6"}, {"year", "2015"}};
        QCOMPARE(routes.at(0).at(1).toMap(), expected);
        // Lets the transition finish, so that the next test does not start on a stack that is
        // still moving.
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"/media_detail\"")).toBool());
    }

    // The grid builds a page of cards at a time: holding Down brings the next page before the
    // focus reaches the end, and another category starts again at one page.
    void pagingFollowsTheFocus()
    {
        openMovies();
        QObject *grid = vodGrid();
        QCOMPARE(grid->property("visibleItemCount").toInt(), VodGrid::pageSize);
        key(Qt::Key_Right);
        QTRY_VERIFY(hasFocus(QStringLiteral("FirstGridItem")));
        const int columns = gridColumns();
        // Growing by a page must not look like a new selection, so this signal has to stay silent
        // until the category changes.
        QSignalSpy resets(ServiceRegistry::global().find<VodController>(), &VodController::selectionChanged);
        // Goes down row by row and stops as soon as the second page is there. The first condition
        // ends the loop at the last row of the page if nothing is added.
        for (int row = 0; row * columns < VodGrid::pageSize && gridCount() == VodGrid::pageSize; ++row)
            key(Qt::Key_Down);
        QTRY_COMPARE(gridCount(), 2 * VodGrid::pageSize);
        const int reached = gridView()->property("currentIndex").toInt();
        // The focus is still inside the first page, which proves that the second one was fetched
        // ahead of it.
        QVERIFY2(reached < VodGrid::pageSize, qPrintable(QString::number(reached)));
        // The grid grew under the focus: it stayed on its card.
        QVERIFY(hasFocus(QStringLiteral("vodCard%1").arg(reached)));
        // Only the cards in and near the view exist.
        const int delegates = int(gridView()->property("contentItem").value<QQuickItem *>()->childItems().size());
        QVERIFY2(delegates < VodGrid::pageSize, qPrintable(QString::number(delegates)));
        QCOMPARE(resets.count(), 0);

        // Another category, chosen with the keys.
        key(Qt::Key_Left);
        // Left leaves the grid only from the first column, so it is repeated until the category
        // row has the focus. The limit keeps a broken path from looping without end.
        for (int i = 0; i < 40 && !hasFocus(QStringLiteral("VodCategory_0")); ++i)
            key(Qt::Key_Left);
        QVERIFY(hasFocus(QStringLiteral("VodCategory_0")));
        // Two rows below the first is category 11, which holds three films.
        key(Qt::Key_Down, 2);
        key(Qt::Key_Return);
        QTRY_COMPARE(vod()->selectedMovieCategoryId(), QStringLiteral("11"));
        // The limit is back at one page although only three films match, so it says how many may
        // be shown and not how many there are.
        QCOMPARE(grid->property("visibleItemCount").toInt(), VodGrid::pageSize);
        QTRY_COMPARE(gridCount(), 3);
    }

    // The search field and the genre, year and rating controls narrow the grid; the chip clears
    // the three controls and keeps the search.
    void filtersChangeTheGrid()
    {
        openMovies();
        key(Qt::Key_Right);
        QTRY_VERIFY(hasFocus(QStringLiteral("FirstGridItem")));
        key(Qt::Key_Up);
        QVERIFY(hasFocus(QStringLiteral("vodSearchField")));
        // The filter chip lies between the search field and the genre control, hence two steps.
        key(Qt::Key_Right, 2);
        QVERIFY(hasFocus(QStringLiteral("genreFilter")));
        // The first genre is Action.
        key(Qt::Key_Return);
        QTRY_VERIFY(object(QStringLiteral("genreFilterMenu"))->property("opened").toBool());
        // The menu opens with its first entry ready, so a second Return picks it.
        key(Qt::Key_Return);
        QTRY_COMPARE(vod()->selectedGenre(), QStringLiteral("Action"));
        // Indexes divisible by 3 are action films, 200 of 600.
        QTRY_COMPARE(vodGrid()->property("matchCount").toInt(), bigCategory / 3);
        // Back on its control once the menu has closed.
        QTRY_VERIFY(hasFocus(QStringLiteral("genreFilter")));
        QCOMPARE(item(QStringLiteral("genreFilterText"))->property("text").toString(), QStringLiteral("Action"));

        // One filter step: what to change, how many films must remain and what the chip then says.
        // A negative count means that it is not compared.
        struct Step
        {
            const char *what;
            std::function<void()> apply;
            int matches;
            QString chip;
        };
        // The steps add up, on top of the genre chosen above. Action and 1999 name the same 200
        // films; a rating of 7 leaves the odd ids, 100 of them. The chip counts genre, year and
        // rating but not the search, so it stays at 3.
        const QList<Step> steps{
            {"year 1999 keeps the action films", [] { vod()->setSelectedYear(QStringLiteral("1999")); }, bigCategory / 3, QStringLiteral("Clear (2)")},
            {"rating 7 keeps the odd ids", [] { vod()->setMinRating(7); }, bigCategory / 6, QStringLiteral("Clear (3)")},
            {"search narrows further", [this] { type(QStringLiteral("Film 1")); }, -1, QStringLiteral("Clear (3)")},
        };
        // Back to the search field, because the last step types into whatever has the focus.
        key(Qt::Key_Left, 2);
        QVERIFY(hasFocus(QStringLiteral("vodSearchField")));
        for (const Step &step : steps) {
            step.apply();
            if (step.matches >= 0)
                QTRY_COMPARE_WITH_TIMEOUT(vodGrid()->property("matchCount").toInt(), step.matches, 5000);
            QTRY_COMPARE(item(QStringLiteral("filterChipText"))->property("text").toString(), step.chip);
        }
        QCOMPARE(vod()->searchQuery(), QStringLiteral("Film 1"));
        const int searched = vodGrid()->property("matchCount").toInt();
        // Of the 100 films left, those with an index divisible by 6 whose number begins with 1
        // remain: 12, 18 and 102 to 198, which makes 19.
        QVERIFY(searched > 0 && searched < bigCategory / 6);
        const VodItemList &shown = vodGrid()->items()->items();
        for (qsizetype index = 0; index < shown.size(); ++index)
            QVERIFY(shown.text(index, VodItemList::nameText).startsWith(QLatin1String("Film 1")));

        key(Qt::Key_Right);
        QVERIFY(hasFocus(QStringLiteral("filterChip")));
        key(Qt::Key_Return);
        QTRY_COMPARE(item(QStringLiteral("filterChipText"))->property("text").toString(), QStringLiteral("Filters"));
        // The filters are gone from the controller too, not only from the chip's text.
        QCOMPARE(vod()->minRating(), 0.0);
        QCOMPARE(vod()->searchQuery(), QStringLiteral("Film 1"));
        // The search alone now decides: Film 1, Film 10 to 19 and Film 100 to 199 are 1 + 10 + 100
        // films.
        QTRY_COMPARE(vodGrid()->property("matchCount").toInt(), 111);
        // Clears the search, which init does not do, so later tests see the whole category again.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("vodSearchClear")), "triggerTap"));
        QTRY_COMPARE(vod()->searchQuery(), QString());
        QTRY_COMPARE(vodGrid()->property("matchCount").toInt(), bigCategory);
    }

    // A page opened while the catalogue reloads (the dashboard's reload after signing in) lists the
    // categories once they are back.
    void categoryColumnFollowsAReload()
    {
        // Without the account's stored list the categories come from the (slow) server only.
        QCoro::waitFor(saveUserCategories(storage(), 2001, QStringLiteral("vod"), {}));
        m_content.setAnswerDelay(1000);
        // Not awaited on purpose: the task starts running at once and is held up by the delayed
        // answers while the page opens.
        QCoro::Task<> reload = vod()->refreshAllData();
        // Pushed directly instead of through showRoute, whose wait could let the categories arrive
        // before the next check.
        QVERIFY(evaluate(QStringLiteral("pushNamed(\"/vod_movies\", {}, true)")).toBool());
        QVERIFY(vod()->movieCategories().isEmpty());
        // Three rows again for the two categories. The limit is long because each answer takes a
        // second.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("stack.currentItem.categoryColumn.rowCount")).toInt(), 3, 20000);
        // The reload has to end inside this test, while its answers are still delayed, so that
        // nothing of it runs into the next one.
        QCoro::waitFor(std::move(reload));
        QTRY_VERIFY_WITH_TIMEOUT(!vod()->isLoading(), 20000);
        // The server is shared, so the delay would slow down the tests that follow.
        m_content.setAnswerDelay(0);
    }

    // A locked category asks for the PIN on every tap until it is right; a wrong one leaves the grid alone.
    void lockedCategoryAsksThePin()
    {
        QCoro::waitFor(CategoryListStore(storage()).writeLockedCategoryIds({QStringLiteral("11")}));
        // The catalogue is loaded again after the lock is written, so that the controller works
        // with the new list.
        QCoro::waitFor(vod()->refreshAllData());
        QTRY_VERIFY(!vod()->isLoading());
        openMovies();
        QObject *dialog = object(QStringLiteral("vodPinDialog"));
        QVERIFY(dialog);
        key(Qt::Key_Down, 2);
        key(Qt::Key_Return);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QSignalSpy refused(vod(), &VodController::categoryUnlockRefused);
        // Picks a PIN that is certain to differ from the real one, whatever that is.
        const QString wrong = m_appPin == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000");
        type(wrong);
        key(Qt::Key_Return);
        QTRY_COMPARE(refused.count(), 1);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The selection and its films are as before, so a refused PIN changes nothing behind the
        // dialog.
        QCOMPARE(vod()->selectedMovieCategoryId(), QStringLiteral("10"));
        QCOMPARE(vodGrid()->property("matchCount").toInt(), bigCategory);
        // The right PIN is typed straight after the wrong one, so the first try must not linger in
        // the field.
        type(m_appPin);
        key(Qt::Key_Return);
        QTRY_COMPARE(vod()->selectedMovieCategoryId(), QStringLiteral("11"));
        QTRY_COMPARE(gridCount(), 3);
        // visible turns false only after the closing animation, later than opened, so this waits
        // until the dialog is really gone.
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // Two tabs of the watch list, episodes in neither; OK on a card opens the title once per press,
    // and removing a title takes it off the grid and off the stored list.
    void watchlistShowsOpensAndRemoves()
    {
        WatchlistController *list = watchlist();
        // The position gives this entry both its 120 minutes on the card and the resume position
        // passed on when it opens.
        QCoro::waitFor(list->upsertEntry(true, QStringLiteral("2"), QStringLiteral("Film 1"), WatchEntryUpdate{.positionSeconds = 7500}));
        QCoro::waitFor(list->upsertEntry(true, QStringLiteral("5"), QStringLiteral("Film 4"), WatchEntryUpdate{.mediaImage = QStringLiteral("[/p/4.jpg]")}));
        QCoro::waitFor(list->upsertEntry(false, QStringLiteral("400001"), QStringLiteral("Generated Series 1")));
        // An episode is stored as an entry of its own, but the series tab counts one, so it must
        // be left out of both tabs.
        QCoro::waitFor(list->upsertEntry(false, QStringLiteral("300001"), QStringLiteral("S01E01"),
                                         WatchEntryUpdate{.isEpisode = true, .seriesId = QStringLiteral("400001")}));
        showRoute(QStringLiteral("/vod_watchlist"));
        QTRY_VERIFY(hasFocus(QStringLiteral("watchlistMovie0")));
        QCOMPARE(item(QStringLiteral("watchlistMoviesGrid"))->property("count").toInt(), 2);
        QCOMPARE(item(QStringLiteral("watchlistSeriesGrid"))->property("count").toInt(), 1);
        QVERIFY(!item(QStringLiteral("watchlistMoviesEmpty"))->isVisible());
        // Each card has a text of this name, so the search starts at the parent of the first card
        // and not at the window.
        QCOMPARE(find(item(QStringLiteral("watchlistMovie0"))->parentItem(), QStringLiteral("watchedMinutes"))->property("text").toString(),
                 QStringLiteral("120m"));

        QSignalSpy routes(ServiceRegistry::global().find<AppNavigator>(), &AppNavigator::routeRequested);
        // send() below reads the timer without asking whether it is valid, so it has to be
        // running.
        m_sinceKey.start();
        // keyClick cannot mark a press as a repeat, so the events are built by hand, with the same
        // pause as in key().
        const auto send = [this](QEvent::Type type, bool autoRepeat) {
            QTRY_VERIFY(m_sinceKey.elapsed() > 40);
            QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QString(), autoRepeat);
            QCoreApplication::sendEvent(m_window, &event);
            m_sinceKey.start();
        };
        // A repeat without a fresh press is what a page receives when the key was already held as
        // it opened. It must not open a title.
        send(QEvent::KeyPress, true);
        send(QEvent::KeyRelease, false);
        QCOMPARE(routes.count(), 0);
        // The fresh press opens the title at once, before the release; the repeat after it must
        // not open it a second time.
        send(QEvent::KeyPress, false);
        QCOMPARE(routes.count(), 1);
        send(QEvent::KeyPress, true);
        send(QEvent::KeyRelease, false);
        QCOMPARE(routes.count(), 1);
        // Unlike the map sent by the browser, this one has no rating or year but carries the
        // position to resume from.
        const QVariantMap expected{{"movieId", "2"}, {"isMovie", true}, {"name", "Film 1"}, {"image", ""}, {"resumePosition", 7500}};
        QCOMPARE(routes.at(0).at(1).toMap(), expected);
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"/media_detail\"")).toBool());
        // Going back closes a snackbar first (an earlier test may have left one).
        evaluate(QStringLiteral("snackbar.dismiss()"));
        ServiceRegistry::global().find<AppNavigator>()->pop();
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"/vod_watchlist\"")).toBool());

        // The focus has to return to the card that was opened.
        QTRY_VERIFY(hasFocus(QStringLiteral("watchlistMovie0")));
        key(Qt::Key_Down);
        QVERIFY(hasFocus(QStringLiteral("watchlistRemove0")));
        key(Qt::Key_Return);
        QTRY_COMPARE(item(QStringLiteral("watchlistMoviesGrid"))->property("count").toInt(), 1);
        // Four entries less one: the other film, the series and its episode remain in the list.
        QCOMPARE(list->entries().size(), 3);
        // The list in memory changes first and the stored text may follow later, so this check
        // waits.
        QTRY_VERIFY(!m_preferences->getString(accountKey).value_or(QString()).contains(QLatin1String("Film 1")));
        // The other film has moved up to index 0 and takes the focus.
        QTRY_VERIFY(hasFocus(QStringLiteral("watchlistMovie0")));
        // The rebuilt card's remove button may come a moment after the card.
        QTRY_VERIFY(item(QStringLiteral("watchlistRemove0")) && item(QStringLiteral("watchlistRemove0"))->isVisible());
        key(Qt::Key_Down);
        QTRY_VERIFY(hasFocus(QStringLiteral("watchlistRemove0")));
        key(Qt::Key_Return);
        QTRY_VERIFY(item(QStringLiteral("watchlistMoviesEmpty"))->isVisible());
        QVERIFY(!item(QStringLiteral("watchlistSeriesEmpty"))->isVisible());
        // Removing the films must leave the rest of the same stored text intact.
        QVERIFY(m_preferences->getString(accountKey).value_or(QString()).contains(QLatin1String("Generated Series 1")));
        // With no movie left the back button takes the focus.
        QTRY_VERIFY(hasFocus(QStringLiteral("watchlistBack")));
    }
};

QTEST_MAIN(TestVodScreens)
#include "test_vod_screens.moc"

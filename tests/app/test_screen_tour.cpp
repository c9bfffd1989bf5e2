#include "accounts/sessions/auth_controller.h"
#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/sessions/credentials_store.h"
#include "accounts/xtream/xtream_api_service.h"
#include "ai/ai_assistant.h"
#include "ai/ai_service.h"
#include "core/storage/box_store.h"
#include "app/splash/splash_state.h"
#include "cast/cast_service.h"
#include "cast/fixture_renderer.h"
#include "full_root.h"
#include "core/registry/service_registry.h"
#include "core/storage/preferences.h"
#include "core/translations/app_language.h"
#include "home/dashboard/dashboard_screen_state.h"
#include "home/app_controller.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/settings_model.h"
#include "home/update/update_checker.h"
#include "fixtures/content_fixture.h"
#include "fixtures/test_media.h"
#include "player/controller/player_controller.h"
#include "player/external/external_player_controller.h"
#include "fixtures/http_fixture_server.h"
#include "core/storage/secure_storage_service.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "live/live_channels_controller.h"
#include "radio/radio_controller.h"
#include "radio/radio_directory_fixture.h"
#include "recordings/download_manager.h"
#include "recordings/scheduled_recordings_controller.h"
#include "vod/vod_controller.h"
#include "vod/vod_item_model.h"
#include "sync/zelto_connect_controller.h"
#include "sync/zelto_connect_service.h"

#include <QDir>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QPointer>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>

Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_VodPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_SyncPlugin)

// Every stop builds a whole root anew; on a loaded 2-core machine one can take longer than QTest's
// 5 s to settle, so the tour's waits allow 30 s (each still ends as soon as its condition holds).
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 30000)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 30000)

namespace {
QStringList g_qmlWarnings;
QtMessageHandler g_previousHandler = nullptr;

// Warnings of the QML engine and of QML code (console.warn, binding errors, type errors).
void recordQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QLatin1String category(context.category ? context.category : "");
    const bool fromQml = category == QLatin1String("qml") || category == QLatin1String("js")
                         || category.startsWith(QLatin1String("qt.qml")) || category.startsWith(QLatin1String("qt.quick"))
                         || message.contains(QLatin1String(".qml:"));
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        g_qmlWarnings << message;
    g_previousHandler(type, context, message);
}

QString describe(const QQuickItem *item)
{
    const QString name = item->objectName();
    return QString::fromLatin1(item->metaObject()->className()) + (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
}
} // namespace

class ScreenTour;

/**
 * One stop of the tour: the picture's name and how to bring the screen up on a freshly loaded
 * root. The root's splash flow starts only in the splash's own stops (where it stops at the
 * disclaimer, since the profile has agreed to nothing): elsewhere it would still be running when
 * the stop has placed its page, and its end (the session check marking the credentials ready,
 * after the device-playlist sync has timed out on a slow machine) would reload the page under it.
 * Every route of the root's route table is a stop of its own; add dialogs and states here.
 */
struct TourStop
{
    QString name;
    std::function<void(ScreenTour &)> open;
};

class ScreenTour : public QObject
{
    Q_OBJECT

public:
    /** Opens @p route (with @p arguments, a JavaScript object) over the pages shown and waits until it has settled. */
    void showRoute(const QString &route, const QString &arguments = QStringLiteral("{}"))
    {
        // The dashboard starts loading the account's content: the root is torn down only once that settled.
        QSignalSpy loaded(ServiceRegistry::global().find<DashboardScreenState>(), &DashboardScreenState::backgroundLoadFinished);
        // Over the root's first page, as every page is over another: Back has somewhere to go.
        QVERIFY(evaluate(QStringLiteral("pushNamed(\"%1\", %2, false)").arg(route, arguments)).toBool());
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"%1\"").arg(route)).toBool());
        if (route == QLatin1String("/DashboardScreen"))
            QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, 30000);
    }

    /** Opens the page of @p pageType over the pages shown and waits until it has settled. */
    void showPageType(const QString &pageType)
    {
        QVERIFY(evaluate(QStringLiteral("pushPageType(\"%1\", {}, false)").arg(pageType)).toBool());
        QTRY_VERIFY(evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"/%1\"").arg(pageType)).toBool());
    }

    /** An Xtream account, a protected provider account and an M3U file account. */
    void addThreeAccounts()
    {
        UsersController *users = ServiceRegistry::global().find<UsersController>();
        QVERIFY(users);
        User xtream{1001, QStringLiteral("Living room"), QStringLiteral("viewer"), QStringLiteral("secret"),
                    QStringLiteral("http://127.0.0.1:9/xtream")};
        User provider{1002, QStringLiteral("Provider account"), QStringLiteral("p"), QStringLiteral("q"),
                      QStringLiteral("http://127.0.0.1:9/hidden")};
        provider.isProtected = true;
        provider.providerCode = QStringLiteral("ABC123");
        User file{1003, QStringLiteral("Local list"), QString(), QString(), QStringLiteral("/tmp/list.m3u"), SourceType::m3uFile,
                  QStringLiteral("/tmp/list.m3u")};
        for (const User &user : {xtream, provider, file})
            QCoro::waitFor(users->addUser(user));
        QCOMPARE(users->users()->rowCount(), 3);
    }

    /** The content fixture's Xtream account, signed in, with three titles half watched. */
    void signInToContentFixture()
    {
        ServiceRegistry &registry = ServiceRegistry::global();
        User account{2001, QStringLiteral("Fixture account"), m_content.username(), m_content.password(), m_content.serverUrl()};
        QCoro::waitFor(registry.find<UsersController>()->addUser(account));
        const CredentialsStore credentials(*registry.find<SecureStorageService>(), *m_preferences);
        QVERIFY(QCoro::waitFor(credentials.saveCurrentUserId(account.id)));
        QVERIFY(QCoro::waitFor(credentials.saveCredentials(account.url, account.username, account.password, account.name)));
        registry.find<XtreamApiService>()->resetCredentials();
        registry.find<CredentialsReadySignal>()->markCredentialsReady();
        WatchlistController *watchlist = registry.find<WatchlistController>();
        QCoro::waitFor(watchlist->load());
        const QStringList titles{QStringLiteral("Fixture Film One"), QStringLiteral("A Fixture Film With A Long Title"),
                                 QStringLiteral("Fixture Series")};
        for (int i = 0; i < titles.size(); ++i) {
            const bool movie = i < 2;
            const qint64 id = movie ? ContentFixture::firstMovieStreamId + i : ContentFixture::firstSeriesId;
            QCoro::waitFor(watchlist->upsertEntry(movie, QString::number(id), titles[i],
                                                  WatchEntryUpdate{.positionSeconds = movie ? 1200 + 1800 * i : 0,
                                                                   .containerExtension = QStringLiteral("mp4")}));
        }
    }

    /** Fills the catalogue lists the recommendations come from. */
    void loadCatalogue()
    {
        VodController *vod = ServiceRegistry::global().find<VodController>();
        QTRY_VERIFY_WITH_TIMEOUT(!vod->isLoading() && !vod->movieCategories().isEmpty(), 20000);
        vod->selectMovieCategoryAt(0);
        vod->selectSeriesCategoryAt(0);
        QTRY_VERIFY_WITH_TIMEOUT(vod->movies()->rowCount() > 0 && vod->series()->rowCount() > 0, 20000);
    }

    /** Waits until the popup named @p objectName has finished opening. */
    void waitOpened(const QString &objectName)
    {
        QTRY_VERIFY_WITH_TIMEOUT(findObject(objectName) && findObject(objectName)->property("opened").toBool(), 20000);
    }

    void closePopup(const QString &objectName)
    {
        QObject *popup = findObject(objectName);
        QVERIFY(popup);
        QMetaObject::invokeMethod(popup, "close");
        QTRY_VERIFY(!popup->property("visible").toBool());
    }

    /** Creates @p qml (a Popup) in the root and opens it. */
    void openPopup(const QString &qml, const QString &objectName)
    {
        QVERIFY(evaluate(QStringLiteral("Qt.createQmlObject(%1, root.contentItem).open(), true").arg(quoted(qml))).toBool());
        waitOpened(objectName);
    }

    /** Makes the content fixture's account the active one and loads its catalogue and watch list. */
    void useContentAccount()
    {
        User account{2001, QStringLiteral("Fixture account"), m_content.username(), m_content.password(), m_content.serverUrl()};
        QCoro::waitFor(ServiceRegistry::global().find<UsersController>()->addUser(account));
        QVERIFY(QCoro::waitFor(ServiceRegistry::global().find<AuthController>()->activateUser(account)));
        VodController *vod = ServiceRegistry::global().find<VodController>();
        QCoro::waitFor(vod->refreshAllData());
        QTRY_VERIFY(!vod->isLoading());
        WatchlistController *watchlist = ServiceRegistry::global().find<WatchlistController>();
        QCoro::waitFor(watchlist->load());
        QCoro::waitFor(watchlist->upsertEntry(true, QString::number(ContentFixture::firstMovieStreamId), QStringLiteral("Generated Movie 1 (2020)"),
                                              WatchEntryUpdate{.positionSeconds = 1500, .durationSeconds = 6000}));
        QCoro::waitFor(watchlist->upsertEntry(true, QString::number(ContentFixture::firstMovieStreamId + 1),
                                              QStringLiteral("Generated Movie 2 (2020), a title long enough to take two lines")));
    }

    int stopIndex(const QString &name) const
    {
        for (int i = 0; i < m_stops.size(); ++i)
            if (m_stops.at(i).name == name)
                return i;
        return -1;
    }

    QObject *findObject(const QString &objectName) const { return m_window->findChild<QObject *>(objectName); }

    /** The focused item's name, or what it is when it has none, so a failed wait says where the focus went. */
    QString focusedName() const
    {
        const QQuickItem *focused = m_window->activeFocusItem();
        if (!focused)
            return QStringLiteral("(nothing)");
        return focused->objectName().isEmpty() ? QString::fromLatin1(focused->metaObject()->className()) : focused->objectName();
    }

    /** The first item named @p objectName in the visual tree under @p item, delegates included. */
    static QQuickItem *findItem(QQuickItem *item, const QString &objectName)
    {
        if (item->objectName() == objectName)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findItem(child, objectName))
                return found;
        return nullptr;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Preferences> m_preferences;
    QString m_unreachableBackend;
    HttpFixtureServer m_radioDirectory;
    HttpFixtureServer m_downloadServer;
    ContentFixture m_content;
    // The renderers that discovery finds, on this machine only.
    FixtureRenderer m_livingRoomTv{QStringLiteral("Living Room TV")};
    FixtureRenderer m_bedroomTv{QStringLiteral("Bedroom TV")};
    FixtureSsdpNetwork m_castNetwork;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window{nullptr};
    QList<TourStop> m_stops;

    static QString quoted(const QString &text)
    {
        return QLatin1Char('"') + QString(text).replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\"")) + QLatin1Char('"');
    }

    QVariant evaluate(const QString &expression) const
    {
        QQmlExpression script(qmlContext(m_window), m_window, expression);
        const QVariant value = script.evaluate();
        if (script.hasError())
            qWarning("tour script failed: %s", qPrintable(script.error().toString()));
        return value;
    }

    void loadRoot(const QString &language, QSize size)
    {
        m_engine.reset();
        m_radioDirectory.clearRequests();
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("preferences.ini")));
        m_preferences->setString(QStringLiteral("backend_url"), m_unreachableBackend);
        m_preferences->setString(QStringLiteral("radio_directory_url"), m_radioDirectory.url(QString()).toString());
        m_preferences->setString(QString::fromLatin1(CastService::discoveryAddressKey), m_castNetwork.address());
        buildFullRoot(m_dir.filePath(QStringLiteral("boxes")), *m_preferences);
        if (QTest::currentTestFailed())
            return;
        ServiceRegistry::global().find<AppLanguage>()->setLanguage(language);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->setInitialProperties({{QStringLiteral("language"), language}});
        m_engine->load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        QVERIFY(m_window);
        m_window->resize(size);
        m_window->show();
        // Active, as the player's window is: text fields show their cursor only then.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTRY_COMPARE(m_window->size(), size);
    }

    /** Starts the splash flow, as the player does once the first frame is drawn. */
    void startSplashFlow() { ServiceRegistry::global().find<SplashState>()->initialize(); }

    // Every visible text item, the popups' included.
    static void collectTexts(QQuickItem *item, QList<QQuickItem *> &texts)
    {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
            texts << item;
        for (QQuickItem *child : item->childItems())
            collectTexts(child, texts);
    }

    // In English: no Arabic but the language's own name and the names that come from the providers
    // (the fixtures' channels and stations), and no key shown raw ("counting_down").
    QStringList englishTextFaults() const
    {
        static const QStringList outsideNames{QStringLiteral("channelRowName"), QStringLiteral("stationName"),
                                              QStringLiteral("nowPlayingName")};
        static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        static const QRegularExpression rawKey(QStringLiteral("\\b[a-z][a-z0-9]*(_[a-z0-9]+)+\\b"));
        QList<QQuickItem *> texts;
        collectTexts(m_window->contentItem(), texts);
        QStringList faults;
        for (QQuickItem *text : texts) {
            const QString content = text->property("text").toString();
            if (!outsideNames.contains(text->objectName()) && QString(content).remove(QStringLiteral("العربية")).contains(arabic))
                faults << QStringLiteral("Arabic in English: \"%1\" in %2").arg(content.left(60), describe(text));
            if (const QRegularExpressionMatch key = rawKey.match(content); key.hasMatch())
                faults << QStringLiteral("raw key \"%1\" in \"%2\" in %3").arg(key.captured(), content.left(60), describe(text));
        }
        return faults;
    }

    // --- key walk (begin) ---
    // A remote's road over the stop: OK or an arrow focuses a control when nothing has the focus,
    // a few presses of each arrow move it from control to control (never onto nothing or off the
    // window, and never stuck on one of several), each control drawn differently once focused, and
    // Back leaves the page or closes the dialog in front.

    /** A TVFocusable, or a component built on one. */
    static bool isTVFocusable(const QQuickItem *item)
    {
        for (const QMetaObject *type = item->metaObject(); type; type = type->superClass())
            if (QByteArray(type->className()).startsWith("TVFocusable"))
                return true;
        return false;
    }

    static bool isControl(const QQuickItem *item) { return isTVFocusable(item) || (item->activeFocusOnTab() && item->isEnabled()); }

    // Every control that is shown under @p item, in the window.
    void collectControls(QQuickItem *item, QList<QQuickItem *> &controls) const
    {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        const QRectF onScreen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (isControl(item) && onScreen.width() > 0 && onScreen.height() > 0
            && onScreen.intersects(QRectF(QPointF(0, 0), m_window->size()))) {
            controls << item;
            return;
        }
        for (QQuickItem *child : item->childItems())
            collectControls(child, controls);
    }

    /** The window's layer of popups. */
    QQuickItem *popupLayer() const
    {
        for (const QQuickItem *at = m_window->contentItem(); at; at = at->parentItem())
            for (QQuickItem *child : at->childItems())
                if (child->inherits("QQuickOverlay"))
                    return child;
        return nullptr;
    }

    /** A dialog the user is in: an open popup that is modal or holds the focus (not a tooltip or the snackbar). */
    bool isDialog(const QQuickItem *popupItem) const
    {
        const QObject *popup = popupItem->parent();
        const QQuickItem *focused = m_window->activeFocusItem();
        const bool holdsFocus = focused && (focused == popupItem || popupItem->isAncestorOf(focused));
        return popupItem->isVisible() && popup && popup->property("opened").toBool() && (popup->property("modal").toBool() || holdsFocus);
    }

    /** The dialog in front, else the pages. */
    QQuickItem *frontLayer() const
    {
        QQuickItem *front = m_window->contentItem();
        QQuickItem *overlay = popupLayer();
        for (QQuickItem *child : overlay ? overlay->childItems() : QList<QQuickItem *>())
            if (isDialog(child))
                front = child;
        return front;
    }

    /** The control that holds the focus (the wrapper around a focused field), or null. */
    QQuickItem *focusedControl() const
    {
        QQuickItem *focused = m_window->activeFocusItem();
        if (!focused || focused == m_window->contentItem())
            return nullptr;
        for (QQuickItem *at = focused; at; at = at->parentItem())
            if (isTVFocusable(at))
                return at;
        return focused;
    }

    /** Where the user is: the page on top, the depth of the stack and the dialogs open. */
    QString place() const
    {
        QString where = evaluate(QStringLiteral("stack.currentItem ? stack.currentItem.routeName + \"@\" + stack.depth : \"\"")).toString();
        QQuickItem *overlay = popupLayer();
        for (QQuickItem *child : overlay ? overlay->childItems() : QList<QQuickItem *>())
            if (isDialog(child))
                where += QLatin1Char(' ') + child->parent()->objectName();
        return where;
    }

    QRect areaOf(const QQuickItem *control) const
    {
        // Its own size: a text field's bounding box is that of its text.
        const QRect drawn = control->mapRectToScene(QRectF(0, 0, control->width(), control->height())).toAlignedRect().adjusted(-3, -3, 3, 3);
        return drawn & QRect(QPoint(0, 0), m_window->size());
    }

    /** Presses @p key and waits a moment for the focus to leave @p from; true when it did. */
    bool pressAndSee(Qt::Key key, const QQuickItem *from)
    {
        QTest::keyClick(m_window, key);
        return QTest::qWaitFor([&] { return focusedControl() != from; }, 400);
    }

    /** Empty when the focus is on a control the user sees; else what is wrong, after @p key. */
    QString focusFault(const QString &key) const
    {
        const QQuickItem *focused = focusedControl();
        if (!focused)
            return QStringLiteral("nothing has the focus after ") + key;
        if (!focused->isVisible() || focused->width() <= 0 || focused->height() <= 0 || areaOf(focused).isEmpty())
            return QStringLiteral("after %1 the focus is on %2, which is not shown").arg(key, describe(focused));
        return {};
    }

    /** @p backStays: the stop shows a dialog that Back must not close. */
    void walkByKeys(bool backStays)
    {
        QList<QQuickItem *> controls;
        collectControls(frontLayer(), controls);
        if (controls.isEmpty())
            return;
        // The walk may rebuild what it walks over: the names are kept, not the items.
        QStringList shown;
        for (const QQuickItem *control : std::as_const(controls))
            shown << describe(control);
        if (!focusedControl())
            pressAndSee(Qt::Key_Return, nullptr);
        if (!focusedControl())
            pressAndSee(Qt::Key_Down, nullptr);
        static_cast<void>(QTest::qWaitFor([&] { return focusFault(QString()).isEmpty(); }, 1500));
        QString fault = focusFault(QStringLiteral("OK and Down"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        QList<QPointer<QQuickItem>> reached{focusedControl()};
        const QString firstName = describe(focusedControl());
        const QList<std::pair<Qt::Key, QString>> arrows{{Qt::Key_Down, QStringLiteral("Down")}, {Qt::Key_Right, QStringLiteral("Right")},
                                                        {Qt::Key_Up, QStringLiteral("Up")}, {Qt::Key_Left, QStringLiteral("Left")}};
        for (const auto &[key, name] : arrows) {
            for (int press = 0; press < 4; ++press) {
                QQuickItem *from = focusedControl();
                const QString fromName = describe(from);
                const QImage before = m_window->grabWindow();
                const bool moved = pressAndSee(key, from);
                // A control may still be sliding in.
                const QString after = name + QStringLiteral(" from ") + fromName;
                static_cast<void>(QTest::qWaitFor([&] { return focusFault(after).isEmpty(); }, 1500));
                fault = focusFault(after);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                if (!moved)
                    break;
                QQuickItem *to = focusedControl();
                if (reached.contains(to))
                    continue;
                reached << to;
                const QRect area = areaOf(to);
                const bool drawn = QTest::qWaitFor([&] { return m_window->grabWindow().copy(area) != before.copy(area); }, 3000);
                QVERIFY2(drawn, qPrintable(QStringLiteral("%1 (reached by %2) looks the same focused").arg(describe(to), name)));
            }
        }
        QVERIFY2(reached.size() > 1 || shown.size() < 2,
                 qPrintable(QStringLiteral("key trap: the arrows never leave %1, of %2").arg(firstName, shown.join(QStringLiteral(", ")))));

        // Back: the home pages ignore it, a dialog without a way to dismiss it stays.
        const QString start = place();
        const bool home = !start.contains(QLatin1Char(' '))
                          && (start.startsWith(QLatin1String("/DashboardScreen@")) || start.startsWith(QLatin1String("/UsersListScreen@")));
        if (home)
            return;
        const auto left = [&] { return place() != start; };
        for (int press = 0; press < 3 && !left(); ++press) {
            QTest::keyClick(m_window, Qt::Key_Escape);
            static_cast<void>(QTest::qWaitFor(left, backStays ? 300 : 1500));
        }
        if (backStays)
            QVERIFY2(!left(), qPrintable(QStringLiteral("Back left %1 for %2").arg(start, place())));
        else
            QVERIFY2(left(), qPrintable(QStringLiteral("Back does not leave %1 (focus on %2)").arg(start, focusedName())));
    }
    // --- key walk (end) ---

    QStringList layoutFaults(bool rightToLeft) const
    {
        QList<QQuickItem *> texts;
        collectTexts(m_window->contentItem(), texts);
        QStringList faults;
        const QString iconFamily = QStringLiteral("Material Design Icons");
        for (QQuickItem *text : texts) {
            const QString content = text->property("text").toString();
            QQuickItem *parent = text->parentItem();
            const QRectF drawn = text->mapRectToItem(parent, text->boundingRect());
            const QRectF room(0, 0, parent->width(), parent->height());
            if (!room.adjusted(-1, -1, 1, 1).contains(drawn))
                faults << QStringLiteral("\"%1\" (%2) overflows its parent %3 (%4 x %5)")
                              .arg(content.left(40), QStringLiteral("%1,%2 %3 x %4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height()),
                                   describe(parent)).arg(parent->width()).arg(parent->height());
            const bool icon = text->property("font").value<QFont>().family() == iconFamily;
            // The base direction comes from the first strong character.
            const bool hasStrong = std::any_of(content.begin(), content.end(), [](QChar c) {
                const QChar::Direction d = c.direction();
                return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL;
            });
            // Each paragraph takes its base direction anew.
            if (rightToLeft && !icon && hasStrong) {
                for (const QString &paragraph : content.split(QLatin1Char('\n'))) {
                    if (std::any_of(paragraph.begin(), paragraph.end(), [](QChar c) { return c.isLetter(); })
                        && !paragraph.isRightToLeft())
                        faults << QStringLiteral("\"%1\" is laid out left to right").arg(paragraph.left(40));
                }
            }
        }
        return faults;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        g_previousHandler = qInstallMessageHandler(recordQmlWarnings);
        QVERIFY(QDir().mkpath(QStringLiteral(ZELTO_SCREENS_DIR)));
        // The splash talks to the backend: keep it on this machine, at a port nobody listens on.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        m_unreachableBackend = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        Preferences::shared().setString(QStringLiteral("backend_url"), m_unreachableBackend);

        m_stops = {
            {QStringLiteral("splash-disclaimer"),
             [](ScreenTour &tour) {
                 tour.startSplashFlow();
                 tour.waitOpened(QStringLiteral("legalDisclaimer"));
             }},
            {QStringLiteral("splash"),
             [](ScreenTour &tour) {
                 tour.startSplashFlow();
                 tour.waitOpened(QStringLiteral("legalDisclaimer"));
                 tour.closePopup(QStringLiteral("legalDisclaimer"));
             }},
            {QStringLiteral("update-dialog"),
             [](ScreenTour &tour) {
                 tour.showRoute(QStringLiteral("/DashboardScreen"));
                 ServiceRegistry::global().find<UpdatePrompt>()->showUpdateDialog(QStringLiteral("https://dl.zelto.example/zelto-9.9.9.exe"), false,
                                                           QStringLiteral("9.9.9"),
                                                           QStringLiteral("• Faster start-up\n• Sharper subtitles\n• Fixes in the programme guide"));
                 tour.waitOpened(QStringLiteral("updateDialog"));
             }},
            {QStringLiteral("update-dialog-forced"),
             [](ScreenTour &tour) {
                 tour.showRoute(QStringLiteral("/DashboardScreen"));
                 ServiceRegistry::global().find<UpdatePrompt>()->showUpdateDialog(QStringLiteral("https://dl.zelto.example/zelto-9.9.9.exe"), true,
                                                           QStringLiteral("9.9.9"), QString());
                 tour.waitOpened(QStringLiteral("updateDialog"));
             }},
            {QStringLiteral("pin-pad-dialog"),
             [](ScreenTour &tour) {
                 tour.showRoute(QStringLiteral("/DashboardScreen"));
                 tour.openPopup(QStringLiteral("import Zelto.Core\nPinPadDialog { objectName: \"pinPad\"; title: qsTr(\"enter_pin\") }"),
                                QStringLiteral("pinPad"));
             }},
            // --- AI assistant (begin) ---
            {QStringLiteral("ai-chat"),
             [](ScreenTour &tour) {
                 Box *cache = ServiceRegistry::global().find<BoxStore>()->box(AIService::cacheBoxName);
                 QVERIFY(cache);
                 cache->put(AIAssistant::historyKey,
                            QStringLiteral(R"([{"role":"user","text":"Recommend a heist film.","image":""},)"
                                           R"({"role":"model","modelName":"default","text":"**Heat** (1995)\n\n)"
                                           R"(- *Director:* Michael Mann\n- A tense, grounded crime drama\n\n`PG-13`"}])"));
                 QVERIFY(tour.evaluate(QStringLiteral("pushPageType(\"AIChatScreen\", {}, false)")).toBool());
                 QTRY_VERIFY(tour.evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"/AIChatScreen\"")).toBool());
             }},
            {QStringLiteral("ai-settings"),
             [](ScreenTour &tour) {
                 QVERIFY(tour.evaluate(QStringLiteral("pushPageType(\"AISettingsScreen\", {}, false)")).toBool());
                 QTRY_VERIFY(tour.evaluate(QStringLiteral("!stack.busy && stack.currentItem.routeName === \"/AISettingsScreen\"")).toBool());
             }},
            // --- AI assistant (end) ---
            // The dashboard with its top bar shown.
            {QStringLiteral("dashboard-top-bar"),
             [](ScreenTour &tour) {
                 tour.showRoute(QStringLiteral("/DashboardScreen"));
                 auto *bar = ServiceRegistry::global().find<TopNavigationBarController>();
                 bar->show(TopNavigationBarController::TopBarTab::home);
                 QTRY_VERIFY(tour.findObject(QStringLiteral("topBarPanel"))->property("y").toReal() >= -24.5);
             }},
        };
        // --- player (begin) ---
        // "/player" playing a fixture clip with its controls shown, as a movie and as a live channel.
        const auto showPlayer = [](ScreenTour &tour, const QString &arguments) {
            const QString clip = TestMedia::path(QStringLiteral("clip.mp4"));
            QVERIFY(!clip.isEmpty());
            PlayerController *player = ServiceRegistry::global().find<PlayerController>();
            // As the deferred start-up does once the first frame is drawn.
            player->onInit();
            player->engine().allowLocalFile(clip);
            tour.showRoute(QStringLiteral("/player"), QString(arguments).replace(QStringLiteral("CLIP"), quoted(clip)));
            QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->engine().videoWidth() > 0, 20000);
            player->pausePlayback();
            QTRY_VERIFY(!player->isPlaying());
            QObject *controls = tour.findObject(QStringLiteral("playerControls"));
            QVERIFY(controls && QMetaObject::invokeMethod(controls, "wakeControls"));
            QTRY_COMPARE(tour.findObject(QStringLiteral("controlsArea"))->property("opacity").toReal(), 1.0);
        };
        m_stops << TourStop{QStringLiteral("player-movie"), [showPlayer](ScreenTour &tour) {
                                showPlayer(tour, QStringLiteral("{ fullUrl: CLIP, vodName: \"Fixture Film\", mediaId: \"movie_tour\" }"));
                            }}
                << TourStop{QStringLiteral("player-live"), [showPlayer](ScreenTour &tour) {
                                showPlayer(tour, QStringLiteral("{ channel: { stream_id: 1, name: \"Fixture Channel\", stream_url: CLIP }, "
                                                                "channelsList: [{ stream_id: 1, name: \"Fixture Channel\", stream_url: CLIP }], currentIndex: 0 }"));
                            }}
                // The remote's compact controls, and the Video Settings sheet with the audio tracks listed.
                << TourStop{QStringLiteral("player-tv-overlay"), [showPlayer](ScreenTour &tour) {
                                showPlayer(tour, QStringLiteral("{ fullUrl: CLIP, vodName: \"Fixture Film\", mediaId: \"movie_tour\" }"));
                                QObject *controls = tour.findObject(QStringLiteral("playerControls"));
                                QVERIFY(controls && controls->setProperty("tvForm", true));
                                QTRY_VERIFY(tour.findObject(QStringLiteral("tvPlayerOverlay")));
                            }}
                << TourStop{QStringLiteral("player-video-settings"), [showPlayer](ScreenTour &tour) {
                                showPlayer(tour, QStringLiteral("{ fullUrl: CLIP, vodName: \"Fixture Film\", mediaId: \"movie_tour\" }"));
                                QObject *settings = tour.findObject(QStringLiteral("settingsButton"));
                                QVERIFY(settings && QMetaObject::invokeMethod(settings, "activated"));
                                tour.waitOpened(QStringLiteral("videoSettingsSheet"));
                                QObject *audio = tour.findObject(QStringLiteral("audioTracksRow"));
                                QVERIFY(audio && QMetaObject::invokeMethod(audio, "tapped"));
                                QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(), QStringLiteral("audioTrack_no")));
                            }};
        // --- player (end) ---
        // --- subtitles and external player (begin) ---
        // The Subtitle Settings sheet over the movie with a file loaded (all rows shown), the
        // credentials page, and the External Video page with its Video Settings sheet.
        m_stops << TourStop{QStringLiteral("player-subtitle-settings"), [showPlayer](ScreenTour &tour) {
                                showPlayer(tour, QStringLiteral("{ fullUrl: CLIP, vodName: \"Fixture Film\", mediaId: \"movie_tour\" }"));
                                SubtitleController &subtitles = ServiceRegistry::global().find<PlayerController>()->subtitles();
                                subtitles.loadSubtitleFile(TestMedia::path(QStringLiteral("subs_en.srt")));
                                QObject *button = tour.findObject(QStringLiteral("subtitlesButton"));
                                QVERIFY(button && QMetaObject::invokeMethod(button, "activated"));
                                tour.waitOpened(QStringLiteral("subtitleSettingsSheet"));
                                QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(), QStringLiteral("backgroundRow")));
                            }}
                << TourStop{QStringLiteral("subtitle-credentials"),
                            [](ScreenTour &tour) { tour.showPageType(QStringLiteral("SubtitleCredentialsScreen")); }}
                << TourStop{QStringLiteral("external_player"), [](ScreenTour &tour) {
                                tour.showRoute(QStringLiteral("/external_player"));
                                ExternalPlayerController *external = ServiceRegistry::global().find<ExternalPlayerController>();
                                QTRY_VERIFY_WITH_TIMEOUT(external->isEngineReady(), 20000);
                                QObject *settings = tour.findObject(QStringLiteral("externalSettingsButton"));
                                QVERIFY(settings && QMetaObject::invokeMethod(settings, "triggerTap"));
                                tour.waitOpened(QStringLiteral("videoSettingsSheet"));
                            }};
        // --- subtitles and external player (end) ---
        // The account screens: each page of the register form, the users list with three
        // accounts of different kinds, and the pages placed by type.
        for (int page = 0; page < 5; ++page) {
            m_stops << TourStop{QStringLiteral("register-page-%1").arg(page), [page](ScreenTour &tour) {
                                    // An account saved: Back leaves the form for the page below. Without
                                    // one it opens demo mode, whose artwork lies outside this machine.
                                    QCoro::waitFor(ServiceRegistry::global().find<UsersController>()->addUser(
                                        User{1001, QStringLiteral("Living room"), QStringLiteral("viewer"), QStringLiteral("secret"),
                                             QStringLiteral("http://127.0.0.1:9/xtream")}));
                                    tour.showRoute(QStringLiteral("/RegisterUserScreen"));
                                    QVERIFY(tour.evaluate(QStringLiteral("stack.currentItem.currentPage = %1, true").arg(page)).toBool());
                                }};
        }
        // Named as its route, it takes the place of the route's own stop: an empty list opens the register form.
        m_stops << TourStop{QStringLiteral("UsersListScreen"), [](ScreenTour &tour) {
                                tour.addThreeAccounts();
                                tour.showRoute(QStringLiteral("/UsersListScreen"));
                                QTRY_COMPARE(tour.evaluate(QStringLiteral("stack.currentItem.userCount")).toInt(), 3);
                            }};
        m_stops << TourStop{QStringLiteral("switch-user"), [](ScreenTour &tour) {
                                tour.addThreeAccounts();
                                tour.showPageType(QStringLiteral("SwitchUserScreen"));
                                QTRY_VERIFY(!tour.evaluate(QStringLiteral("stack.currentItem.isLoading")).toBool());
                            }};
        m_stops << TourStop{QStringLiteral("login-page"),
                            [](ScreenTour &tour) { tour.showPageType(QStringLiteral("LoginScreen")); }};
        // --- movies and series (begin) ---
        // Named as their routes, they take the place of the routes' own stops.
        QVERIFY(m_content.start());
        for (const QString &route : {QStringLiteral("/vod_movies"), QStringLiteral("/vod_series")}) {
            m_stops << TourStop{route.mid(1), [route](ScreenTour &tour) {
                                    tour.useContentAccount();
                                    tour.showRoute(route);
                                    QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(), QStringLiteral("FirstGridItem")));
                                    QTRY_COMPARE(tour.focusedName(), QStringLiteral("VodCategory_0"));
                                }};
        }
        m_stops << TourStop{QStringLiteral("vod_watchlist"), [](ScreenTour &tour) {
                                tour.useContentAccount();
                                tour.showRoute(QStringLiteral("/vod_watchlist"));
                                QTRY_VERIFY(tour.m_window->activeFocusItem()
                                            && tour.m_window->activeFocusItem()->objectName() == QLatin1String("watchlistMovie0"));
                            }};
        // --- movies and series (end) ---
        // --- dashboard (begin) ---
        // Named as its route: the content fixture's account with both rows filled.
        m_stops << TourStop{QStringLiteral("DashboardScreen"), [](ScreenTour &tour) {
                                tour.signInToContentFixture();
                                tour.showRoute(QStringLiteral("/DashboardScreen"));
                                tour.loadCatalogue();
                                QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(), QStringLiteral("FirstRec")));
                                QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(), QStringLiteral("FirstContinueWatching")));
                            }};
        m_stops << TourStop{QStringLiteral("notifications"), [](ScreenTour &tour) { tour.showPageType(QStringLiteral("NotificationsScreen")); }};
        m_stops << TourStop{QStringLiteral("feedback"), [](ScreenTour &tour) { tour.showPageType(QStringLiteral("FeedbackScreen")); }};
        // --- dashboard (end) ---
        // --- live (begin) ---
        // The content fixture's Xtream account signed in, its first category open and its first channel playing.
        const auto showLive = [](ScreenTour &tour, const QString &route) {
            ServiceRegistry &registry = ServiceRegistry::global();
            const User user{.id = 2001, .name = QStringLiteral("Fixture TV"), .username = tour.m_content.username(),
                            .password = tour.m_content.password(), .url = tour.m_content.serverUrl()};
            QCoro::waitFor(registry.find<UsersController>()->addUser(user));
            const CredentialsStore credentials(*registry.find<SecureStorageService>(), *tour.m_preferences);
            QVERIFY(QCoro::waitFor(credentials.saveCurrentUserId(user.id)));
            QVERIFY(QCoro::waitFor(credentials.saveCredentials(user.url, user.username, user.password, user.name)));
            registry.find<XtreamApiService>()->resetCredentials();
            registry.find<CredentialsReadySignal>()->markCredentialsReady();
            LiveChannelsController *live = registry.find<LiveChannelsController>();
            QCoro::waitFor(live->refreshAllData());
            QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->channels().size() > 0, 20000);
            const bool favourites = route == QLatin1String("/favorites_channels");
            // The stop runs once per language and size: the favourite is set only the first time.
            const LiveChannel favourite = live->channels().at(1);
            if (favourites && !live->favoriteIds().contains(QString::number(favourite.stream_id)))
                QCoro::waitFor(live->toggleFavorite(favourite));
            PlayerController *player = registry.find<PlayerController>();
            // As the deferred start-up does once the first frame is drawn.
            player->onInit();
            tour.showRoute(route);
            QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->selectedCategoryIndex() == (favourites ? -1 : 3)
                                         && live->channels().size() > 0, 20000);
            live->playChannelAt(0);
            QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->engine().videoWidth() > 0, 20000);
            player->pausePlayback();
            QTRY_VERIFY(!player->isPlaying());
        };
        for (const QString &route : {QStringLiteral("/live"), QStringLiteral("/favorites_channels")})
            m_stops << TourStop{route.mid(1), [showLive, route](ScreenTour &tour) { showLive(tour, route); }};
        // --- live (end) ---
        // --- cast (begin) ---
        // The cast device sheet of the player's cast button, with two renderers found.
        m_castNetwork.locations = {m_livingRoomTv.location(), m_bedroomTv.location()};
        m_stops << TourStop{QStringLiteral("cast-sheet"), [](ScreenTour &tour) {
                                tour.showRoute(QStringLiteral("/DashboardScreen"));
                                QVERIFY(tour.evaluate(QStringLiteral("CastSheetHost.showCastSheet(0, null, null, \"http://127.0.0.1:9/film.mp4\", "
                                                                     "\"Fixture Film\"), true")).toBool());
                                tour.waitOpened(QStringLiteral("castSheet"));
                                QTRY_VERIFY_WITH_TIMEOUT(tour.findItem(tour.m_window->contentItem(), QStringLiteral("castDevice1")), 20000);
                                QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(), QStringLiteral("castDevice0"))->hasActiveFocus());
                            }};
        // --- cast (end) ---
        // --- settings (begin) ---
        // The settings page at each of its sections, its values loaded.
        const QStringList settingsSections{QStringLiteral("general"), QStringLiteral("language"), QStringLiteral("subtitles"),
                                           QStringLiteral("content_filter"), QStringLiteral("hide_categories"),
                                           QStringLiteral("parental_control"), QStringLiteral("storage"), QStringLiteral("account"),
                                           QStringLiteral("recordings")};
        for (int section = 0; section < settingsSections.size(); ++section) {
            m_stops << TourStop{QStringLiteral("settings-") + settingsSections[section], [section](ScreenTour &tour) {
                                    tour.showRoute(QStringLiteral("/SettingsScreen"));
                                    QTRY_VERIFY(ServiceRegistry::global().find<SettingsModel>()->loaded());
                                    QVERIFY(tour.evaluate(QStringLiteral("stack.currentItem.selectedSection = %1, true").arg(section)).toBool());
                                }};
        }
        // The parental section once its PIN was entered, with a few categories to lock.
        m_stops << TourStop{QStringLiteral("settings-parental_control-open"), [](ScreenTour &tour) {
                                ServiceRegistry::global().find<AppController>()->setLiveCategories(
                                    {{1, QStringLiteral("News")}, {2, QStringLiteral("Sport")}, {3, QStringLiteral("Kids")}});
                                tour.showRoute(QStringLiteral("/SettingsScreen"));
                                auto *settings = ServiceRegistry::global().find<SettingsModel>();
                                QTRY_VERIFY(settings->loaded());
                                QVERIFY(tour.evaluate(QStringLiteral("stack.currentItem.selectedSection = 5, true")).toBool());
                                settings->unlockParental(AppPinStore::defaultAppPin());
                                QTRY_VERIFY(settings->parentalUnlocked());
                            }};
        // --- settings (end) ---
        // --- radio (begin) ---
        // A directory of twelve stations on this machine; searching "jazz" finds three of them.
        QVERIFY(m_radioDirectory.start());
        QList<QJsonObject> stations;
        for (int i = 0; i < 12; ++i)
            stations << RadioDirectoryFixture::station(i, m_radioDirectory.url(QStringLiteral("/stream.mp3")).toString());
        const HeaderList json{{"Content-Type", "application/json"}};
        m_radioDirectory.route("GET", QStringLiteral("/json/stations/topclick/100"),
                               FixtureResponse{.body = RadioDirectoryFixture::list(stations), .headers = json});
        m_radioDirectory.route("GET", QStringLiteral("/json/stations/byname/jazz"),
                               FixtureResponse{.body = RadioDirectoryFixture::list({stations[0], stations[5], stations[10]}),
                                               .headers = json});
        m_radioDirectory.route("GET", QStringLiteral("/stream.mp3"), FixtureResponse{.stall = true});
        const auto showRadio = [](ScreenTour &tour) {
            tour.showRoute(QStringLiteral("/radio_home"));
            RadioController *radio = ServiceRegistry::global().find<RadioController>();
            QTRY_VERIFY(!radio->isLoading() && radio->shownStations()->rowCount() == 12);
            QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(), QStringLiteral("stationTile0")));
        };
        m_stops << TourStop{QStringLiteral("radio-search-results"), [showRadio](ScreenTour &tour) {
                                showRadio(tour);
                                tour.findItem(tour.m_window->contentItem(), QStringLiteral("radioSearchField"))
                                    ->setProperty("text", QStringLiteral("jazz"));
                                RadioController *radio = ServiceRegistry::global().find<RadioController>();
                                QTRY_VERIFY(!radio->isLoading() && radio->shownStations()->rowCount() == 3);
                            }};
        m_stops << TourStop{QStringLiteral("radio-playing"), [showRadio](ScreenTour &tour) {
                                showRadio(tour);
                                RadioController *radio = ServiceRegistry::global().find<RadioController>();
                                // As the deferred start-up does once the first frame is drawn.
                                ServiceRegistry::global().find<PlayerController>()->onInit();
                                radio->playStation(radio->shownStations()->stations().at(2));
                                QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(), QStringLiteral("radioNowPlaying"))->isVisible());
                                // The player has opened the stream, which never answers: nothing of it runs on
                                // after the root is rebuilt for the next stop.
                                QTRY_COMPARE_WITH_TIMEOUT(tour.m_radioDirectory.requestCount(QStringLiteral("/stream.mp3")), 1, 20000);
                            }};
        // --- radio (end) ---
        // --- title detail (begin) ---
        // "/media_detail" of a movie and of a series of the content fixture, with its account saved.
        const auto showDetail = [](ScreenTour &tour, const QString &arguments) {
            User account{1004, QStringLiteral("Content"), tour.m_content.username(), tour.m_content.password(),
                         tour.m_content.serverUrl()};
            QCoro::waitFor(ServiceRegistry::global().find<UsersController>()->addUser(account));
            XtreamApiService *xtream = ServiceRegistry::global().find<XtreamApiService>();
            xtream->loadCredentialsFromUsersBox();
            QVERIFY(xtream->hasCredentials());
            tour.showRoute(QStringLiteral("/media_detail"), arguments);
        };
        m_stops << TourStop{QStringLiteral("media_detail"), [showDetail](ScreenTour &tour) {
                                showDetail(tour, QStringLiteral("{ movieId: \"%1\", isMovie: true, name: \"Generated Movie 1 (2020)\", "
                                                                "rating: \"7\", year: \"2020\" }")
                                                     .arg(ContentFixture::firstMovieStreamId));
                                VodController *vod = ServiceRegistry::global().find<VodController>();
                                QTRY_VERIFY_WITH_TIMEOUT(vod->movieDetail().has_value(), 20000);
                            }}
                << TourStop{QStringLiteral("media-detail-series"), [showDetail](ScreenTour &tour) {
                                showDetail(tour, QStringLiteral("{ movieId: \"%1\", isMovie: false, name: \"Generated Series 1\" }")
                                                     .arg(ContentFixture::firstSeriesId));
                                QTRY_VERIFY_WITH_TIMEOUT(tour.findItem(tour.m_window->contentItem(),
                                                                       QStringLiteral("ep_%1").arg(ContentFixture::firstEpisodeId)),
                                                         20000);
                            }}
                // An episode playing from that page, with its season's episode strip under the controls.
                << TourStop{QStringLiteral("player-episode"), [showDetail, showPlayer](ScreenTour &tour) {
                                showDetail(tour, QStringLiteral("{ movieId: \"%1\", isMovie: false, name: \"Generated Series 1\" }")
                                                     .arg(ContentFixture::firstSeriesId));
                                QTRY_VERIFY_WITH_TIMEOUT(tour.findItem(tour.m_window->contentItem(),
                                                                       QStringLiteral("ep_%1").arg(ContentFixture::firstEpisodeId)),
                                                         20000);
                                showPlayer(tour, QStringLiteral("{ fullUrl: CLIP, vodName: \"Generated Series 1 - Episode 1\", episodeId: \"%1\", "
                                                                "durationSecs: 4, isEpisode: true, seriesId: \"%2\" }")
                                                     .arg(ContentFixture::firstEpisodeId)
                                                     .arg(ContentFixture::firstSeriesId));
                                QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(),
                                                          QStringLiteral("episodeStripCard_%1").arg(ContentFixture::firstEpisodeId)));
                            }};
        // --- title detail (end) ---
        // --- sync (begin) ---
        // Named as its route: the screen past its PIN pad, its server on loopback at a free port.
        m_stops << TourStop{QStringLiteral("ZeltoConnectScreen"), [](ScreenTour &tour) {
                                const ZeltoConnectService *built = ServiceRegistry::global().find<ZeltoConnectService>();
                                QVERIFY(built);
                                ZeltoConnectEnvironment loopback{.serverPorts = {0},
                                                                 .localIpv4 = [] { return QStringLiteral("127.0.0.1"); },
                                                                 .now = [] { return QDateTime::currentDateTime(); },
                                                                 .deviceName = QStringLiteral("Tour")};
                                auto *service = new ZeltoConnectService(built->data(), std::move(loopback), tour.m_window);
                                auto *controller = new ZeltoConnectController(*service, nullptr, tour.m_window);
                                QmlSingleton<ZeltoConnectController>::provide(controller);
                                tour.showRoute(QStringLiteral("/ZeltoConnectScreen"), QStringLiteral("{ pinVerified: true }"));
                                QTRY_VERIFY(controller->isServerReady());
                            }};
        m_stops << TourStop{QStringLiteral("zelto-connect-qr"), [](ScreenTour &tour) {
                                tour.m_stops.at(tour.stopIndex(QStringLiteral("ZeltoConnectScreen"))).open(tour);
                                QVERIFY(QMetaObject::invokeMethod(tour.findItem(tour.m_window->contentItem(), QStringLiteral("zeltoConnectScreen")),
                                                                  "showQrDialog"));
                                tour.waitOpened(QStringLiteral("qrDialog"));
                            }};
        // --- sync (end) ---
        // --- recordings (begin) ---
        // Three downloads: one running with a known length, one paused, one without a length.
        QVERIFY(m_downloadServer.start());
        for (const QString &path : {QStringLiteral("/sized.mp4"), QStringLiteral("/paused.mp4")})
            m_downloadServer.route("GET", path, FixtureResponse{.body = QByteArray(400000, 'x'), .dropAfterBytes = 100000,
                                                                .cut = FixtureResponse::Cut::stall});
        m_downloadServer.route("GET", QStringLiteral("/unsized.ts"), FixtureResponse{.body = QByteArray(400000, 'x'),
                                                                                   .dropAfterBytes = 100000,
                                                                                   .cut = FixtureResponse::Cut::stall,
                                                                                   .unframed = true});
        m_stops << TourStop{QStringLiteral("downloads"), [](ScreenTour &tour) {
                                DownloadManager *downloads = ServiceRegistry::global().find<DownloadManager>();
                                const QString paused = tour.m_downloadServer.url(QStringLiteral("/paused.mp4")).toString();
                                for (const QString &name : {QStringLiteral("sized.mp4"), QStringLiteral("paused.mp4"), QStringLiteral("unsized.ts")}) {
                                    const QString url = tour.m_downloadServer.url(QLatin1Char('/') + name).toString();
                                    downloads->startDownload(url, name == QLatin1String("unsized.ts") ? QString() : name,
                                                             tour.m_dir.filePath(name));
                                }
                                QTRY_VERIFY(downloads->progressOf(paused) > 0.2);
                                downloads->pause(paused);
                                // The first download opened its progress dialog (made on that first use): this stop shows the page.
                                QTRY_VERIFY(tour.findObject(QStringLiteral("downloadProgressDialog"))
                                            && tour.findObject(QStringLiteral("downloadProgressDialog"))->property("visible").toBool());
                                tour.closePopup(QStringLiteral("downloadProgressDialog"));
                                tour.showRoute(QStringLiteral("/downloads"));
                                QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(), QStringLiteral("downloadCard_2")));
                            }};
        const auto showSchedules = [](ScreenTour &tour) {
            ScheduledRecordingsController *recordings = ServiceRegistry::global().find<ScheduledRecordingsController>();
            if (recordings->schedules().isEmpty()) {
                const QDateTime start = QDateTime::currentDateTime().addDays(1);
                int id = 0;
                for (const RecordingStatus status : {RecordingStatus::pending, RecordingStatus::finished, RecordingStatus::failed}) {
                    recordings->addSchedule(ScheduledRecording{.id = QString::number(++id),
                                                               .channelName = QStringLiteral("Channel %1 HD").arg(id),
                                                               .streamUrl = QStringLiteral("http://127.0.0.1:1/live.ts"),
                                                               .startTime = start.addSecs(id * 3600),
                                                               .endTime = start.addSecs(id * 3600 + 1800),
                                                               .status = status});
                }
            }
            tour.showPageType(QStringLiteral("ScheduledRecordingsScreen"));
            QTRY_VERIFY(tour.findItem(tour.m_window->contentItem(), QStringLiteral("scheduleRow_2")));
        };
        m_stops << TourStop{QStringLiteral("ScheduledRecordingsScreen"), showSchedules}
                << TourStop{QStringLiteral("add-scheduled-recording"), [showSchedules](ScreenTour &tour) {
                                showSchedules(tour);
                                QVERIFY(QMetaObject::invokeMethod(
                                    tour.findItem(tour.m_window->contentItem(), QStringLiteral("scheduledRecordingsScreen")), "openAddDialog"));
                                tour.waitOpened(QStringLiteral("addScheduleDialog"));
                            }};
        // --- recordings (end) ---
        // Every route of the table, as it stands, is a stop.
        loadRoot(QStringLiteral("en"), {1280, 720});
        const QVariantMap routes = m_window->property("routes").toMap();
        QVERIFY(!routes.isEmpty());
        for (auto it = routes.keyBegin(); it != routes.keyEnd(); ++it) {
            const QString route = *it;
            if (std::any_of(m_stops.begin(), m_stops.end(), [&route](const TourStop &stop) { return stop.name == route.mid(1); }))
                continue;
            m_stops << TourStop{route.mid(1), [route](ScreenTour &tour) { tour.showRoute(route); }};
        }
    }

    void cleanupTestCase()
    {
        Preferences::shared().remove(QStringLiteral("backend_url"));
        m_engine.reset();
        ServiceRegistry::global().clear();
        qInstallMessageHandler(g_previousHandler);
    }

    // ZELTO_TEST_SHARD="k/n" keeps every n-th row from the k-th (k counted from 1), so that CTest
    // runs the tour as n entries with a time limit each; without it the tour runs whole.
    void tour_data()
    {
        QTest::addColumn<int>("stop");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        const QStringList shard = qEnvironmentVariable("ZELTO_TEST_SHARD").split(QLatin1Char('/'));
        const int shardCount = shard.size() == 2 ? std::max(1, shard[1].toInt()) : 1;
        const int shardIndex = shard.size() == 2 ? shard[0].toInt() - 1 : 0;
        QVERIFY2(shardIndex >= 0 && shardIndex < shardCount, "ZELTO_TEST_SHARD is not k/n with 1 <= k <= n");
        int row = 0;
        for (int stop = 0; stop < m_stops.size(); ++stop)
            for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
                for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
                    if (row++ % shardCount != shardIndex)
                        continue;
                    const QString name = QStringLiteral("%1-%2-%3x%4").arg(m_stops[stop].name, language).arg(size.width()).arg(size.height());
                    QTest::newRow(qPrintable(name)) << stop << language << size;
                }
    }

    // Brings each screen up, saves its picture and checks that every text fits its parent, that
    // right-to-left texts are laid out right to left and that QML printed no warning.
    void tour()
    {
        QFETCH(int, stop);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        g_qmlWarnings.clear();
        loadRoot(language, size);
        m_stops[stop].open(*this);
        if (QTest::currentTestFailed())
            return;

        const QImage picture = m_window->grabWindow();
        QVERIFY(!picture.isNull());
        const QString file = QStringLiteral(ZELTO_SCREENS_DIR "/%1-%2-%3x%4.png")
                                 .arg(m_stops[stop].name, language).arg(size.width()).arg(size.height());
        QVERIFY(picture.save(file));

        const QStringList faults = layoutFaults(language == QLatin1String("ar"))
                                   + (language == QLatin1String("en") ? englishTextFaults() : QStringList());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(g_qmlWarnings.isEmpty(), qPrintable(g_qmlWarnings.join(QLatin1Char('\n'))));
        // The remote's walk once per language; it leaves the screen, so it comes after the checks.
        if (size == QSize(1280, 720)) {
            static const QStringList undismissable{QStringLiteral("splash-disclaimer"), QStringLiteral("update-dialog-forced")};
            walkByKeys(undismissable.contains(m_stops[stop].name));
            QVERIFY2(g_qmlWarnings.isEmpty(), qPrintable(g_qmlWarnings.join(QLatin1Char('\n'))));
        }
    }
};

QTEST_MAIN(ScreenTour)
#include "test_screen_tour.moc"

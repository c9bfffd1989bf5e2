#include "accounts/user_adapter.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/users_box_opener.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "core/translations/app_language.h"
#include "fixtures/content_fixture.h"
#include "road_root.h"

#include <QQuickItem>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)

// The remote's roads where the focus used to get lost or land on the wrong control: Up from the
// dashboard's main cards and the top bar that it opens, Back out of that bar, deleting accounts
// on the users list and switching the interface language. After every key the focus must sit on
// a control that the user can see, or the remote does nothing.
class TestFocusRoad : public QObject
{
    Q_OBJECT

    ContentFixture m_content;
    RoadRoot m_road;

    /** An empty text when the active focus is on an item on screen; otherwise what is wrong. */
    QString focusProblem() const
    {
        const QQuickItem *focused = m_road.window()->activeFocusItem();
        if (!focused || focused == m_road.window()->contentItem())
            return QStringLiteral("nothing has the focus");
        if (!focused->isVisible() || focused->width() <= 0 || focused->height() <= 0)
            return QStringLiteral("the focus is on the hidden item ") + focused->objectName();
        const QRectF onScreen = focused->mapRectToScene(focused->boundingRect());
        if (!onScreen.intersects(QRectF(QPointF(0, 0), m_road.window()->size())))
            return QStringLiteral("the focus is off screen on ") + focused->objectName();
        return {};
    }

    /** The focus settles on @p name, on screen. */
    void expectFocus(const QString &name)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(m_road.focusOn(name), qPrintable(QStringLiteral("focus on ") + m_road.focusedName() + QStringLiteral(", not ") + name), 10000);
        QVERIFY2(focusProblem().isEmpty(), qPrintable(focusProblem()));
    }

    /** Presses @p pressed until the focus is on @p name (a press right after another is dropped as a bounce), on screen. */
    void press(Qt::Key pressed, const QString &name)
    {
        m_road.pressUntil(pressed, [&] { return m_road.focusOn(name); });
        QVERIFY2(focusProblem().isEmpty(), qPrintable(focusProblem()));
    }

    static TopNavigationBarController *bar() { return ServiceRegistry::global().find<TopNavigationBarController>(); }

    bool dialogOpened(const QString &name) const
    {
        const QObject *dialog = m_road.window()->findChild<QObject *>(name);
        return dialog && dialog->property("opened").toBool();
    }

    /** The user id of the users-list card that has the focus; 0 when none has. */
    qint64 focusedCardUser() const
    {
        const QQuickItem *card = m_road.window()->activeFocusItem();
        if (!card || card->objectName() != QLatin1String("userCardMain"))
            return 0;
        return card->parentItem()->parentItem()->property("userId").toLongLong();
    }

    static QList<qint64> savedUserIds()
    {
        QList<qint64> ids;
        for (const User &user : RecordBox<UserAdapter>(ServiceRegistry::global().find<BoxStore>()->box(QString::fromLatin1(usersBoxName))).values())
            ids.append(user.id);
        return ids;
    }

    /** Starts the root with @p userId signed in and waits for the dashboard with its live card focused. */
    void openDashboard(qint64 userId)
    {
        m_road.start();
        QVERIFY(!QTest::currentTestFailed());
        m_road.storeSignedInAccount(m_content, userId);
        m_road.waitForDashboard();
        QTRY_COMPARE(m_road.route(), QStringLiteral("/DashboardScreen"));
        QVERIFY(focusProblem().isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_road.prepare();
        QVERIFY(m_content.start());
    }

    void cleanupTestCase() { m_road.finish(); }

    void upFromTheCardsAndBackOutOfTheTopBar()
    {
        openDashboard(61);
        if (QTest::currentTestFailed())
            return;
        TopNavigationBarController *topBar = bar();
        QVERIFY(topBar);
        auto *autoHide = topBar->findChild<QTimer *>();
        QVERIFY(autoHide);

        // Up from each main card goes to the header button above it; Down comes back.
        const QList<std::pair<QString, QString>> columns{{QStringLiteral("MainCard_Live"), QStringLiteral("AppBar_Reload")},
                                                         {QStringLiteral("MainCard_Movies"), QStringLiteral("AppBar_Users")},
                                                         {QStringLiteral("MainCard_Series"), QStringLiteral("AppBar_SwitchUser")}};
        for (const auto &[card, header] : columns) {
            m_road.stepTo(Qt::Key_Right, card);
            press(Qt::Key_Up, header);
            QVERIFY2(!topBar->visible(), qPrintable(card));
            press(Qt::Key_Down, card);
        }

        // Up from the header opens the bar on the page's own tab; it stays while it holds the focus.
        m_road.stepTo(Qt::Key_Left, QStringLiteral("MainCard_Movies"));
        press(Qt::Key_Up, QStringLiteral("AppBar_Users"));
        press(Qt::Key_Up, QStringLiteral("topbar_TopBarTab.home"));
        QVERIFY(topBar->visible());
        press(Qt::Key_Right, QStringLiteral("topbar_TopBarTab.live"));
        QVERIFY2(!autoHide->isActive(), "the bar must not hide by itself while it holds the focus");
        QVERIFY(topBar->visible());

        // Back hides it and gives the focus back to where it was before the bar opened.
        press(Qt::Key_Escape, QStringLiteral("AppBar_Users"));
        QVERIFY(!topBar->visible());
        QVERIFY(!autoHide->isActive());
        press(Qt::Key_Down, QStringLiteral("MainCard_Movies"));

        // Down from the bar also returns below it; the bar then hides by itself later on.
        press(Qt::Key_Up, QStringLiteral("AppBar_Users"));
        press(Qt::Key_Up, QStringLiteral("topbar_TopBarTab.home"));
        press(Qt::Key_Down, QStringLiteral("AppBar_Users"));
        QVERIFY(topBar->visible());
        QVERIFY(autoHide->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!topBar->visible(), 10000);
        expectFocus(QStringLiteral("AppBar_Users"));

        // A second Back with the bar hidden stays on the dashboard, focus in place.
        m_road.key(Qt::Key_Escape);
        QCOMPARE(m_road.route(), QStringLiteral("/DashboardScreen"));
        expectFocus(QStringLiteral("AppBar_Users"));
    }

    void upFromACardWhoseHeaderButtonIsAbsent()
    {
        openDashboard(65);
        if (QTest::currentTestFailed())
            return;
        // A window under 800 wide has no Users and Switch User buttons in its header: Up from the
        // cards below them goes on as from a control with nothing above it, and opens the bar.
        m_road.window()->resize(790, 700);
        QTRY_VERIFY(!m_road.shown(QStringLiteral("AppBar_Users")));
        for (const QString &card : {QStringLiteral("MainCard_Movies"), QStringLiteral("MainCard_Series")}) {
            m_road.stepTo(Qt::Key_Right, card);
            press(Qt::Key_Up, QStringLiteral("topbar_TopBarTab.home"));
            press(Qt::Key_Escape, card);
            QVERIFY(!bar()->visible());
        }
    }

    void deletingUsersLeavesTheFocusOnACard()
    {
        openDashboard(71);
        if (QTest::currentTestFailed())
            return;
        // Two more accounts beside the signed-in one, listed after it.
        for (const qint64 id : {72, 73}) {
            const User other{.id = id, .name = QStringLiteral("Other %1").arg(id), .username = m_content.username(),
                             .password = m_content.password(), .url = m_content.serverUrl()};
            QVERIFY(RecordBox<UserAdapter>(ServiceRegistry::global().find<BoxStore>()->box(QString::fromLatin1(usersBoxName))).put(id, other));
        }
        m_road.stepTo(Qt::Key_Left, QStringLiteral("Sidebar_0"));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/UsersListScreen"); });
        QTRY_COMPARE(focusedCardUser(), qint64(71));
        QTRY_COMPARE(savedUserIds().size(), 3);

        // The middle card deleted: the card that takes its place has the focus; then the last
        // one deleted: the card before it has.
        const QList<std::pair<qint64, qint64>> deletions{{72, 73}, {73, 71}};
        for (const auto &[deleted, next] : deletions) {
            m_road.pressUntil(Qt::Key_Right, [&] { return focusedCardUser() == deleted; });
            press(Qt::Key_Down, QStringLiteral("editButton"));
            press(Qt::Key_Right, QStringLiteral("deleteButton"));
            m_road.pressUntil(Qt::Key_Return, [this] { return dialogOpened(QStringLiteral("deleteDialog")); });
            expectFocus(QStringLiteral("deleteCancelButton"));
            press(Qt::Key_Right, QStringLiteral("deleteConfirmButton"));
            m_road.pressUntil(Qt::Key_Return, [this] { return !dialogOpened(QStringLiteral("deleteDialog")); });
            QTRY_VERIFY_WITH_TIMEOUT(!savedUserIds().contains(deleted), 10000);
            QTRY_VERIFY2_WITH_TIMEOUT(focusedCardUser() == next, qPrintable(QStringLiteral("focus on ") + m_road.focusedName()), 10000);
            QVERIFY2(focusProblem().isEmpty(), qPrintable(focusProblem()));
        }

        // The remote still works: Up reaches the header.
        m_road.pressUntil(Qt::Key_Up, [this] {
            return m_road.focusOn(QStringLiteral("addUserButton")) || m_road.focusOn(QStringLiteral("zeltoConnectButton"));
        });
        QVERIFY(focusProblem().isEmpty());
    }

    void switchingTheLanguageKeepsTheFocusOnTheChosenChip()
    {
        openDashboard(81);
        if (QTest::currentTestFailed())
            return;
        m_road.stepTo(Qt::Key_Left, QStringLiteral("Sidebar_0"));
        m_road.stepTo(Qt::Key_Down, QStringLiteral("Sidebar_7"));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.focusedName() == QLatin1String("menuTile_general"); });
        press(Qt::Key_Down, QStringLiteral("menuTile_language"));
        press(Qt::Key_Right, QStringLiteral("languageChip_en"));

        // French, then Arabic (the layout turns right to left: its next chip lies to the left),
        // then English again, each chosen by OK.
        AppLanguage *language = ServiceRegistry::global().find<AppLanguage>();
        QVERIFY(language);
        const QList<std::tuple<Qt::Key, QString, QString>> choices{{Qt::Key_Right, QStringLiteral("languageChip_ar"), QStringLiteral("ar")},
                                                                   {Qt::Key_Left, QStringLiteral("languageChip_fr"), QStringLiteral("fr")},
                                                                   {Qt::Key_Right, QStringLiteral("languageChip_en"), QStringLiteral("en")}};
        for (const auto &[towards, chip, code] : choices) {
            m_road.stepTo(towards, chip);
            m_road.pressUntil(Qt::Key_Return, [&] { return language->language() == code; });
            expectFocus(chip);
            // And the remote goes on from there: back to the rail and in again.
            press(Qt::Key_Escape, QStringLiteral("menuTile_language"));
            m_road.pressUntil(code == QLatin1String("ar") ? Qt::Key_Left : Qt::Key_Right,
                              [this] { return m_road.focusedName().startsWith(QLatin1String("languageChip_")); });
            QVERIFY2(focusProblem().isEmpty(), qPrintable(focusProblem()));
        }

        // Back on the dashboard the focus is on the entry that opened the settings.
        press(Qt::Key_Escape, QStringLiteral("menuTile_language"));
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/DashboardScreen"); });
        expectFocus(QStringLiteral("Sidebar_7"));
    }
};

QTEST_MAIN(TestFocusRoad)
#include "test_focus_road.moc"

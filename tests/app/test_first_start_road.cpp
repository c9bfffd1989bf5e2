#include "accounts/user_adapter.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/backend_cipher.h"
#include "fixtures/content_fixture.h"
#include "fixtures/http_fixture_server.h"
#include "live/live_channels_controller.h"
#include "road_root.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)

namespace {
// Long enough for the second account to be added and chosen by keys while the first one's lists load.
constexpr int slowAnswerMs = 25000;
} // namespace

// A new user's road from an empty machine: the cloud playlist the backend keeps for this device
// becomes the first account behind the disclaimer, a second account is added on the register form
// by keys (Backspace and Escape leave the form alone), and choosing it while the first account's
// lists still load shows only the second account's live TV.
class TestFirstStartRoad : public QObject
{
    Q_OBJECT

    ContentFixture m_cloud;
    ContentFixture m_added{ContentShape{.liveChannels = 5, .liveCategories = 2}};
    HttpFixtureServer m_backend;
    RoadRoot m_road;

    QString formFocus() const { return m_road.evaluate(QStringLiteral("stack.currentItem.focusedNode || \"\"")).toString(); }

    void pressOnForm(Qt::Key key, const QString &expected)
    {
        m_road.key(key);
        QTRY_COMPARE(formFocus(), expected);
    }

    /** The user id of the users-list card that has the focus; 0 when none has. */
    qint64 focusedCardUser() const
    {
        const QQuickItem *card = m_road.window()->activeFocusItem();
        if (!card || card->objectName() != QLatin1String("userCardMain"))
            return 0;
        return card->parentItem()->parentItem()->property("userId").toLongLong();
    }

    static qint64 currentUserId()
    {
        const SecureStorageService *storage = ServiceRegistry::global().find<SecureStorageService>();
        return QCoro::waitFor(storage->read(SecureKeys::currentUserId)).value_or(QString()).toLongLong();
    }

    static QList<User> savedUsers()
    {
        return RecordBox<UserAdapter>(ServiceRegistry::global().find<BoxStore>()->box(QString::fromLatin1(usersBoxName))).values();
    }

    // The device's playlists, each value encrypted with the device id the request names.
    FixtureResponse devicePlaylists(const RecordedRequest &request) const
    {
        const QString device = request.path.section(QLatin1Char('/'), 3, 3);
        const QJsonObject cloud{{"name", "Cloud"},
                                {"server_url", encryptLikeTheBackend(m_cloud.serverUrl().toUtf8(), device)},
                                {"username", encryptLikeTheBackend(m_cloud.username().toUtf8(), device)},
                                {"password", encryptLikeTheBackend(m_cloud.password().toUtf8(), device)}};
        return FixtureResponse{.body = QJsonDocument(QJsonObject{{"success", true}, {"playlists", QJsonArray{cloud}}}).toJson()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_road.prepare();
        QVERIFY(m_cloud.start());
        QVERIFY(m_added.start());
        m_backend.routePrefix("GET", QStringLiteral("/api/device/"), [this](const RecordedRequest &request) { return devicePlaylists(request); });
        QVERIFY(m_backend.start());
        m_road.useBackend(m_backend.url(QString()).toString());
    }

    void cleanupTestCase() { m_road.finish(); }

    void fromAnEmptyMachineToTheChosenAccountsChannels()
    {
        m_cloud.setAnswerDelay(slowAnswerMs);
        m_road.start();
        QVERIFY(!QTest::currentTestFailed());

        // The disclaimer over the splash, the cloud account already saved; agreeing opens the dashboard with it.
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("agreeButton"), 30000);
        QCOMPARE(m_road.route(), QStringLiteral("/"));
        QCOMPARE(savedUsers().size(), 1);
        const qint64 cloudId = savedUsers().first().id;
        m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), QStringLiteral("/DashboardScreen"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("MainCard_Live"), 20000);
        QCOMPARE(currentUserId(), cloudId);
        // The header shows the player's built-in logo.
        QTRY_VERIFY(m_road.amberPixels(QStringLiteral("dashboardLogo")) > 100);

        // The users list and its add button, then the form by keys.
        m_road.stepTo(Qt::Key_Left, QStringLiteral("Sidebar_0"));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/UsersListScreen"); });
        QTRY_VERIFY(focusedCardUser() == cloudId);
        m_road.pressUntil(Qt::Key_Up, [this] {
            return m_road.focusOn(QStringLiteral("addUserButton")) || m_road.focusOn(QStringLiteral("zeltoConnectButton"));
        });
        m_road.stepTo(Qt::Key_Right, QStringLiteral("addUserButton"));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/RegisterUserScreen"); });
        QTRY_COMPARE(formFocus(), QStringLiteral("Tab0"));
        pressOnForm(Qt::Key_Right, QStringLiteral("Tab1"));
        m_road.key(Qt::Key_Backspace);
        QCOMPARE(m_road.route(), QStringLiteral("/RegisterUserScreen"));
        QCOMPARE(formFocus(), QStringLiteral("Tab1"));
        const QList<std::pair<QString, QString>> fields{{QStringLiteral("NameField"), QStringLiteral("Second")},
                                                        {QStringLiteral("XCUser"), m_added.username()},
                                                        {QStringLiteral("XCPass"), m_added.password()},
                                                        {QStringLiteral("XCUrl"), m_added.serverUrl()}};
        for (const auto &[field, text] : fields) {
            pressOnForm(Qt::Key_Down, field);
            for (const QChar c : text)
                QTest::keyClick(m_road.window(), c.toLatin1());
        }
        m_road.key(Qt::Key_Escape);
        QCOMPARE(m_road.route(), QStringLiteral("/RegisterUserScreen"));
        QCOMPARE(m_road.evaluate(QStringLiteral("stack.currentItem.urlText")).toString(), m_added.serverUrl());
        m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), QStringLiteral("/UsersListScreen"), 20000);
        QTRY_COMPARE(savedUsers().size(), 2);
        const QList<User> saved = savedUsers();
        const qint64 addedId = saved.at(0).id == cloudId ? saved.at(1).id : saved.at(0).id;

        // The second card, chosen while the cloud account's live lists are still on their way.
        QTRY_VERIFY(focusedCardUser() != 0);
        if (focusedCardUser() != addedId)
            m_road.pressUntil(Qt::Key_Right, [&] { return focusedCardUser() == addedId; });
        LiveChannelsController *live = ServiceRegistry::global().find<LiveChannelsController>();
        QTRY_VERIFY_WITH_TIMEOUT(live->isLoading() && m_cloud.xtream().requestCount(QStringLiteral("get_live_categories")) > 0, 20000);
        // One press: the activation may take longer than a bounce, and a second press would open live TV.
        m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), QStringLiteral("/DashboardScreen"), 30000);
        QCOMPARE(currentUserId(), addedId);
        m_cloud.setAnswerDelay(0);

        // Once the cloud account's late answers are in, live TV holds the second account's lists only.
        QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->categoriesModel()->count() == 2, slowAnswerMs + 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("MainCard_Live"), 20000);
        m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), QStringLiteral("/live"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(live->selectedCategoryId() == std::optional(ContentFixture::liveCategoryId(0)) && !live->isLoading(), 30000);
        QCOMPARE(live->categoriesModel()->count(), 2);
        // Channels 0, 2 and 4 of the five are in the first of its two categories.
        QCOMPARE(live->channels().size(), 3);
        QCOMPARE(live->channels().streamId(0), ContentFixture::liveStreamId(0));
    }
};

QTEST_MAIN(TestFirstStartRoad)
#include "test_first_start_road.moc"

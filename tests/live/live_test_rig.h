/*
 * Assembles everything a live channels controller needs in a test, so that the whole way from a
 * stored account to a shown channel list runs for real. A test activates a user, which writes the
 * record, the current id and the credentials before the ready signal is raised. It then makes a
 * controller over the rig's stores, client and player, and runs the first load until it has
 * settled. The free channel list and the credentials wait are read when the controller is made, so
 * a test changes them before that. A controller works on the rig's members and has to be gone
 * before the rig is.
 */
#pragma once

#include "accounts/playlists/demo_content.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "accounts/watch/watchlist_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/net/api_client.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/content_fixture.h"
#include "fixtures/engine_test_support.h"
#include "fixtures/test_stores.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"
#include "home/settings/stored_category_rules.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"

#include <QCoroTask>
#include <QtTest/QTest>

#include <memory>

/** @brief The free-content account's channels a test gives, for the built-in and the public list alike. */
class GivenLiveChannels : public FreeLiveChannels
{
public:
    explicit GivenLiveChannels(QList<PlaylistEntry> channels) : m_channels(std::move(channels)) {}

    QList<PlaylistEntry> builtInChannels() const override { return m_channels; }
    // The explicit copy gives the task a list of its own. Nothing is awaited, so the list is ready
    // as soon as the task has run.
    QCoro::Task<QList<PlaylistEntry>> publicLiveContent() const override { co_return QList<PlaylistEntry>(m_channels); }

private:
    QList<PlaylistEntry> m_channels;
};

// What the live controller runs on in a test: the real keychain and preferences, a users' box in a
// temporary folder, the real Xtream client and a real player that plays without picture or sound.
struct LiveTestRig
{
    // Declared first because the members below are built from it. Members are destroyed in reverse
    // order, so it also outlives them.
    TestStores stores;
    BoxStore boxes{stores.dir.filePath(QStringLiteral("boxes"))};
    ApiClient client{BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {})};
    std::unique_ptr<XtreamApiService> xtream;
    CredentialsReadySignal credentialsReady;
    WatchlistController watchlist{stores.preferences, stores.storage};
    // Declared after the watchlist and the stores it is built on, so it is destroyed before them.
    std::unique_ptr<PlayerController> player;
    /** @brief The free-content account's channels; the built-in ones unless a test gives its own. */
    QList<PlaylistEntry> builtIn{DemoContent::demoLiveChannels()};
    // Handed to each new controller; a test without an active account lowers it so as not to sit
    // out five seconds.
    std::chrono::milliseconds credentialsWait{5000};

    // The order matters: the users' box is open before the Xtream service gets its pointer to the
    // boxes, and the player starts last.
    explicit LiveTestRig(PlayerTimings timings = {})
    {
        QVERIFY(boxes.init());
        QVERIFY(boxes.open(QString::fromLatin1(usersBoxName), QByteArray(32, 'k')));
        xtream = std::make_unique<XtreamApiService>(client, stores.storage, XtreamContext{&boxes});
        player = std::make_unique<PlayerController>(makeQuietEngine(), stores.preferences, stores.storage, watchlist,
                                                    PlayerControllerOptions{.timings = timings});
        player->onInit();
    }

    // Pairs with onInit() in the constructor. A destructor's body runs before the members are
    // destroyed, so the player closes while its stores still exist.
    ~LiveTestRig() { player->onClose(); }

    void addUser(const User &user)
    {
        QVERIFY(RecordBox<UserAdapter>(boxes.box(QString::fromLatin1(usersBoxName))).put(user.id, user));
    }

    /** @brief Makes @p user the active account, as signing in does. */
    void activate(const User &user, const QString &serverUrl = {})
    {
        // The record, the current id and the credentials are stored before the signal at the end,
        // so a load woken by it finds them all.
        addUser(user);
        const CredentialsStore credentials(stores.storage, stores.preferences);
        QVERIFY(QCoro::waitFor(credentials.saveCurrentUserId(user.id)));
        QVERIFY(QCoro::waitFor(credentials.saveCredentials(serverUrl, user.username, user.password, user.name)));
        // A test may call this twice to switch accounts; without the reset the shared service
        // could go on with the earlier login.
        xtream->resetCredentials();
        credentialsReady.markCredentialsReady();
    }

    // The source type stays at the default of User, unlike in the two playlist builders below.
    static User xtreamUser(qint64 id, const ContentFixture &fixture)
    {
        return User{.id = id, .name = QStringLiteral("Panel %1").arg(id), .username = fixture.username(),
                    .password = fixture.password(), .url = fixture.serverUrl()};
    }

    static User m3uUser(qint64 id, const QString &url)
    {
        return User{.id = id, .name = QStringLiteral("Playlist"), .url = url, .sourceType = SourceType::m3uUrl};
    }

    static User m3uFileUser(qint64 id, const QString &path)
    {
        return User{.id = id, .name = QStringLiteral("File"), .sourceType = SourceType::m3uFile, .m3uFilePath = path};
    }

    static User freeUser() { return DemoContent::buildDemoUser(QStringLiteral("Demo")); }

    // Each call gives a new controller over the same stores, so destroying one and making another
    // acts as an app restart. The free channel list is copied here, and later changes to it do not
    // reach the controller.
    std::unique_ptr<LiveChannelsController> makeController()
    {
        const SecureStorageService &storage = stores.storage;
        return std::make_unique<LiveChannelsController>(LiveChannelsServices{
            .xtream = *xtream,
            .player = *player,
            .client = client,
            .preferences = stores.preferences,
            .secure = storage,
            .boxes = boxes,
            .credentialsReady = credentialsReady,
            .categoryRules = std::make_shared<StoredCategoryRules>(storage),
            .freeChannels = std::make_shared<GivenLiveChannels>(builtIn),
            .credentialsWait = credentialsWait,
        });
    }
};

/** @brief Runs the first load and returns once it has settled. */
inline void initAndSettle(LiveChannelsController &controller)
{
    // The end of the task is not taken as the end of loading: the flag is polled as well, for up
    // to 20 seconds.
    QCoro::waitFor(controller._initData());
    QTRY_VERIFY_WITH_TIMEOUT(!controller.isLoading(), 20000);
}

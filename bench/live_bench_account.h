#pragma once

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
#include "fixtures/test_stores.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine_factory.h"

#include <QCoroTask>
#include <QThread>

#include <memory>

/**
 * @brief What the live benchmarks run on: a generated account served by the content fixture on a
 * thread of its own (so its sending is no UI work), as an Xtream account (user 1, current until
 * usePlaylistAccount) and as the fixture's M3U playlist (user 2); the real stores in a temporary
 * folder, the real Xtream client and a player without picture or sound.
 */
class LiveBenchAccount
{
public:
    explicit LiveBenchAccount(const ContentShape &shape)
    {
        m_serverThread.start();
        m_serverContext.moveToThread(&m_serverThread);
        QMetaObject::invokeMethod(
            &m_serverContext,
            [this, shape] {
                m_fixture = new ContentFixture(shape);
                m_fixture->start();
            },
            Qt::BlockingQueuedConnection);
        if (!boxes.init() || !boxes.open(QString::fromLatin1(usersBoxName), QByteArray(32, 'b')))
            qFatal("cannot open the boxes");
        RecordBox<UserAdapter> users(boxes.box(QString::fromLatin1(usersBoxName)));
        users.put(1, User{.id = 1, .name = "Bench", .username = m_fixture->username(), .password = m_fixture->password(),
                          .url = m_fixture->serverUrl()});
        users.put(2, User{.id = 2, .name = "Bench playlist", .url = m_fixture->playlistUrl(), .sourceType = SourceType::m3uUrl});
        xtream.loadCredentialsFromUsersBox();
        credentialsReady.markCredentialsReady();
    }

    ~LiveBenchAccount()
    {
        player.onClose();
        QMetaObject::invokeMethod(&m_serverContext, [this] { delete m_fixture; }, Qt::BlockingQueuedConnection);
        m_serverThread.quit();
        m_serverThread.wait();
    }

    LiveBenchAccount(const LiveBenchAccount &) = delete;
    LiveBenchAccount &operator=(const LiveBenchAccount &) = delete;

    const ContentFixture &fixture() const { return *m_fixture; }

    /** @brief Signs in to the playlist account, as choosing it does; false without a keychain. */
    bool usePlaylistAccount()
    {
        return bool(QCoro::waitFor(CredentialsStore(stores.storage, stores.preferences).saveCurrentUserId(2)));
    }

    std::unique_ptr<LiveChannelsController> makeController()
    {
        return std::make_unique<LiveChannelsController>(LiveChannelsServices{
            .xtream = xtream,
            .player = player,
            .client = client,
            .preferences = stores.preferences,
            .secure = stores.storage,
            .boxes = boxes,
            .credentialsReady = credentialsReady,
        });
    }

private:
    QThread m_serverThread;
    QObject m_serverContext;
    ContentFixture *m_fixture{nullptr};

    static MpvEngineSettings silentPlayer()
    {
        MpvEngineSettings settings;
        settings.videoOutput = QStringLiteral("null");
        settings.audioOutput = QStringLiteral("null");
        return settings;
    }

public:
    TestStores stores;
    BoxStore boxes{stores.dir.filePath(QStringLiteral("boxes"))};
    ApiClient client{BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {})};
    XtreamApiService xtream{client, stores.storage, XtreamContext{&boxes}};
    CredentialsReadySignal credentialsReady;
    WatchlistController watchlist{stores.preferences, stores.storage};
    PlayerController player{PlaybackEngineFactory::create(silentPlayer()), stores.preferences, stores.storage, watchlist};
};

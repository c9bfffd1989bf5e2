/*
 * Builds a complete sync endpoint for tests in one object: stores in a test folder, an opened
 * accounts box, two loaded controllers and a service on top. The struct passes itself as the
 * hooks, so sync calls come back into its own fields, which a test sets beforehand or reads
 * afterwards. Construction finishes the loading, and the PIN wait can be held and released to test
 * what happens in between.
 */
#pragma once

#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/async/with_timeout.h"
#include "core/crypto/crypto.h"
#include "core/storage/box_store.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/test_stores.h"
#include "sync/sync_data.h"
#include "sync/zelto_connect_service.h"

#include <QCoroTask>
#include <QTest>

#include <memory>

// One installation of the player as device sync sees it: its own data folder, preferences file,
// keychain entry, an encrypted users_box and the watch entries. The settings' category lists and
// PIN sit behind the sync hooks, as the composition root fills them; here they live in memory.
struct SyncInstallation final : AppPinReader, SyncedCategoryLists, SyncReloads
{
    // Member order matters: boxes takes its path from stores, and the service, declared last, is
    // destroyed before the controllers and stores it was given.
    TestStores stores;
    BoxStore boxes{stores.dir.filePath(QStringLiteral("boxes"))};
    std::unique_ptr<UsersController> users;
    std::unique_ptr<WatchlistController> watchlist;
    QString appPin{QStringLiteral("1234")};
    bool pinReadable{true};
    /** @brief While set, a PIN read waits for releasePinReads(), as the keychain answers later. */
    bool holdPinReads{false};
    mutable int waitingPinReads{0};
    mutable Async::Settled pinReadsReleased;
    QStringList hidden;
    QStringList locked;
    int favoriteReloads{0};
    int settingsReloads{0};
    QDateTime now{QDateTime::currentDateTime()};
    std::unique_ptr<ZeltoConnectService> service;

    explicit SyncInstallation(ZeltoConnectEnvironment environment = loopback())
    {
        QVERIFY(boxes.init());
        QVERIFY(boxes.open(QString::fromLatin1(usersBoxName), Crypto::secureRandomBytes(32)));
        users = std::make_unique<UsersController>(boxes, std::chrono::milliseconds(0));
        // The controller is still loading after its construction; the event loop runs here until
        // it is done, so tests start from a settled list.
        QTRY_VERIFY(!users->isLoading());
        watchlist = std::make_unique<WatchlistController>(stores.preferences, stores.storage);
        QCoro::waitFor(watchlist->load());
        // The clock reads the field at the time of the call, so a test moves time by assigning
        // now. The lambda holds this, so the object must stay where it is.
        environment.now = [this] { return now; };
        service = std::make_unique<ZeltoConnectService>(SyncData(services()), std::move(environment));
    }

    /** @brief Loopback only: any free port, this machine as 127.0.0.1, nothing else scanned. */
    static ZeltoConnectEnvironment loopback()
    {
        return ZeltoConnectEnvironment{.serverPorts = {0},
                                       .targetPorts = {},
                                       .scanPorts = {},
                                       .localIpv4 = [] { return QStringLiteral("127.0.0.1"); },
                                       .deviceName = QStringLiteral("Test Installation")};
    }

    SyncDataServices services()
    {
        return SyncDataServices{boxes, stores.preferences, stores.storage, SyncHooks{this, this, this},
                                users.get(), watchlist.get()};
    }

    SyncData data() { return SyncData(services()); }

    QCoro::Task<std::optional<QString>> readAppPin() const override
    {
        // The PIN and pinReadable are looked at after the wait, so a test may change them while a
        // read is held. An unreadable PIN is reported as no value, not as an empty text.
        if (holdPinReads) {
            ++waitingPinReads;
            co_await qCoro(&pinReadsReleased, &Async::Settled::settled);
            --waitingPinReads;
        }
        co_return pinReadable ? std::optional(appPin) : std::nullopt;
    }

    QCoro::Task<QStringList> readHiddenCategoryIds() const override { co_return hidden; }
    QCoro::Task<std::optional<QStringList>> readLockedCategoryIds() const override { co_return locked; }

    QCoro::Task<> writeHiddenCategoryIds(QStringList ids) override
    {
        hidden = ids;
        co_return;
    }

    QCoro::Task<> writeLockedCategoryIds(QStringList ids) override
    {
        locked = ids;
        co_return;
    }

    QCoro::Task<> reloadFavorites() override
    {
        ++favoriteReloads;
        co_return;
    }

    QCoro::Task<> reloadSettings() override
    {
        ++settingsReloads;
        co_return;
    }

    // Wakes the reads waiting at this moment. holdPinReads stays as it is, so while it is set a
    // later read waits for another release.
    void releasePinReads() { Q_EMIT pinReadsReleased.settled(); }

    RecordBox<UserAdapter> usersBox() { return RecordBox<UserAdapter>(boxes.box(QString::fromLatin1(usersBoxName))); }

    // Writes straight into the box, past the users controller, whose list does not learn of it
    // here.
    void addUser(qint64 id, const QString &url, const QString &username)
    {
        QVERIFY(usersBox().put(id, User{id, QStringLiteral("Account %1").arg(id), username, QStringLiteral("pw"), url}));
    }

    QStringList userKeys()
    {
        QStringList keys;
        for (const User &user : usersBox().values())
            keys << QStringLiteral("%1 %2 %3").arg(user.id).arg(user.url, user.username);
        return keys;
    }

    /** @brief "http://127.0.0.1:<port>" of the running server. */
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(service->boundPort()); }
};

// Device sync's two heavy steps, each timed over several runs with the median and the worst:
// a merge import of 5,000 watch entries and 500 accounts into an installation that holds 5,000
// of each (real SQLite box, real keychain entry, real preferences file), target 200 ms; and the
// envelope of a 5 MB data map, encrypted and decrypted, target 100 ms.
//
//   scripts/with-test-keyring sync_bench [--runs N]

#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "bench_support.h"
#include "core/crypto/crypto.h"
#include "core/storage/box_store.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/test_stores.h"
#include "sync/sync_data.h"
#include "sync/sync_envelope.h"

#include <QJsonDocument>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace {
// The sizes are tied together: receivedData() numbers its entries from existingCount, and
// timeImport() derives the expected totals from these three. The two targets are also written out
// in the goal texts below, so a changed target needs its text changed too.
constexpr int existingCount = 5000;
constexpr int importedEntries = 5000;
constexpr int importedAccounts = 500;
constexpr double importTargetMs = 200;
constexpr double envelopeTargetMs = 100;

// Converts from nanoseconds so that fractions of a millisecond survive: 1,500,000 ns gives 1.5.
double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Only the median decides the goal, and it must be strictly below the target; the worst run is
// printed for information. The list must not be empty, because the result of max_element is
// dereferenced; main() ensures this by doing at least one run.
void report(Bench::Goals &goals, const QString &goal, const char *what, const QList<double> &times, double targetMs)
{
    const double median = Bench::median(times);
    const double worst = *std::max_element(times.cbegin(), times.cend());
    std::printf("%s_median_ms=%.3f\n%s_worst_ms=%.3f\n", what, median, what, worst);
    goals.check(goal, Bench::ms(median), median < targetMs);
}

const QString importGoal = QStringLiteral("sync import of 5,000 entries and 500 accounts: median under 200 ms");
const QString envelopeGoal = QStringLiteral("sync envelope of 5 MB, sealed and opened: median under 100 ms");

User account(qint64 id, const QString &host)
{
    return User{id, QStringLiteral("Account %1").arg(id), QStringLiteral("user%1").arg(id), QStringLiteral("pw"),
                QStringLiteral("http://%1.example/%2").arg(host).arg(id)};
}

// Half of the received entries update existing ones, half are new.
QJsonObject receivedData()
{
    QJsonArray entries;
    for (int i = 0; i < importedEntries; ++i) {
        // Even i reuses an id from 0 to 4998, which the installation already holds; odd i gives
        // 5001 to 9999, which it does not. So i = 4 updates entry 4, and i = 5 adds entry 5005.
        const int id = i % 2 == 0 ? i : existingCount + i;
        entries.append(QJsonObject{{QStringLiteral("mediaId"), QString::number(id)},
                                   {QStringLiteral("mediaName"), QStringLiteral("Title %1").arg(id)},
                                   {QStringLiteral("positionSeconds"), i},
                                   {QStringLiteral("durationSeconds"), 5400}});
    }
    QJsonArray users;
    for (int i = 0; i < importedAccounts; ++i)
        users.append(QJsonObject::fromVariantMap(account(i + 1, QStringLiteral("received")).toJson()));
    return QJsonObject{{QStringLiteral("version"), QStringLiteral("1.0.0")}, {QStringLiteral("users"), users},
                       {QStringLiteral("watchlist"), entries}};
}

// Returns the milliseconds of the import alone, or -1 when the set-up or the import fails. Each
// call builds its own stores, since a second import into the same ones would find the received
// entries already there.
double timeImport(const QJsonObject &data)
{
    TestStores stores;
    BoxStore boxes(stores.dir.filePath(QStringLiteral("boxes")));
    if (!boxes.init() || !boxes.open(QString::fromLatin1(usersBoxName), Crypto::secureRandomBytes(32)))
        return -1;
    RecordBox<UserAdapter> usersBox(boxes.box(QString::fromLatin1(usersBoxName)));
    // One transaction spans all 5,000 inserts, and it is committed before the controllers below
    // are created and loaded.
    Box::Transaction setUp(*usersBox.box());
    for (int i = 0; i < existingCount; ++i)
        usersBox.put(i + 1, account(i + 1, QStringLiteral("local")));
    if (!setUp.commit())
        return -1;
    QList<ResumeEntry> entries;
    // Ids start at 0 here, unlike the accounts, to match the even ids in receivedData().
    for (int i = 0; i < existingCount; ++i)
        entries << ResumeEntry{.mediaId = QString::number(i), .mediaName = QStringLiteral("Title %1").arg(i)};
    WatchlistController watchlist(stores.preferences, stores.storage);
    QCoro::waitFor(watchlist.replaceEntries(entries));
    UsersController users(boxes, std::chrono::milliseconds(0));
    QCoro::waitFor(users.loadUsers());

    const SyncData sync(SyncDataServices{boxes, stores.preferences, stores.storage, SyncHooks{}, &users, &watchlist});
    // The clock starts only after both controllers hold their existing data, so filling them is
    // not counted.
    QElapsedTimer timer;
    timer.start();
    const SyncResult result = QCoro::waitFor(sync.importSyncData(data, false));
    const double ms = elapsedMs(timer);
    // Half of the 5,000 received entries are new, so a correct merge leaves 5,000 + 2,500 = 7,500
    // in the live controller. A fast import that lost or duplicated entries therefore yields no
    // time.
    if (!result.success || result.accountsCount != importedAccounts || result.watchlistCount != importedEntries
        || watchlist.entries().size() != existingCount + importedEntries / 2) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(result.message));
        return -1;
    }
    return ms;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Set before any store is created, so that standard paths resolve to Qt's test locations
    // rather than the user's own.
    QStandardPaths::setTestModeEnabled(true);
    const QStringList arguments = app.arguments();
    const qsizetype runsAt = arguments.indexOf(QStringLiteral("--runs"));
    // Without the option there are 5 runs. A missing or non-numeric value converts to 0 and is
    // raised to 1.
    const int runs = runsAt >= 0 ? std::max(1, arguments.value(runsAt + 1).toInt()) : 5;

    const QJsonObject data = receivedData();
    QList<double> importTimes;
    for (int run = 0; run < runs; ++run) {
        const double ms = timeImport(data);
        if (ms < 0) {
            return Bench::notMeasured(importGoal, QStringLiteral("the import failed"));
        }
        importTimes << ms;
    }

    // About 5 MB of JSON text: watch entries with long names.
    QJsonArray big;
    for (int i = 0; i < 25000; ++i)
        big.append(QJsonObject{{QStringLiteral("mediaId"), QString::number(i)},
                               {QStringLiteral("mediaName"), QStringLiteral("A long title of a film number %1 ").arg(i).repeated(4)}});
    const QJsonObject payload{{QStringLiteral("watchlist"), big}};
    // The size is printed because the entries only approximate the 5 MB named in the goal.
    std::printf("payload_bytes=%lld\n", qint64(QJsonDocument(payload).toJson(QJsonDocument::Compact).size()));
    QList<double> envelopeTimes;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QJsonObject envelope = encryptSyncPayload(payload, QStringLiteral("1234"));
        const Result<QJsonObject> opened = decryptSyncPayload(envelope, QStringLiteral("1234"));
        // The time is taken before the comparison below, so comparing 25,000 entries is not
        // counted.
        envelopeTimes << elapsedMs(timer);
        if (!opened || opened.value() != payload) {
            std::fprintf(stderr, "envelope failed: %s\n", qPrintable(opened.error()));
            return Bench::notMeasured(envelopeGoal, QStringLiteral("the envelope did not open to the same data"));
        }
    }

    Bench::Goals goals;
    report(goals, importGoal, "import", importTimes, importTargetMs);
    report(goals, envelopeGoal, "envelope", envelopeTimes, envelopeTargetMs);
    return goals.finish();
}

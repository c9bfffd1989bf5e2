// Process start to the player's first frames that count, side by side with an empty Qt Quick
// window's first frame: the splash page drawn with its texts (the window's colour alone does not
// count), and the dashboard of a saved account drawn with its rows. The saved account is prepared as
// a user's installation holds one: the real boxes and preferences in a data folder of its own, the
// keychain the benchmark runs under, and an Xtream account served by the content fixture on
// 127.0.0.1, opened once by the player before the rounds.
// Run on a display with a keyring, e.g.:
//   scripts/with-test-keyring xvfb-run -a build/bench/startup_bench [--rounds N]
#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "app/splash/splash_state.h"
#include "app/startup/startup.h"
#include "bench_support.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/content_fixture.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {
// The lines each side prints at the frame that counts.
const QByteArray splashMark = "first frame of the splash page";
const QByteArray dashboardMark = "first frame of the dashboard with its rows";
const QByteArray emptyMark = "first frame";
// Fixed on every machine: the splash's wait before it opens the first page, and the page's fade-in
// (the root's route transition).
const double splashWaitMs = double(SplashTiming{}.beforeNavigation.count());
constexpr double fadeInMs = 300;

struct Side
{
    QString program;
    QByteArray mark;
    QProcessEnvironment environment;
};

double firstFrameMs(const Side &side)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(side.environment);
    QElapsedTimer timer;
    timer.start();
    process.start(side.program);
    QByteArray output;
    while (!output.contains(side.mark) && process.state() != QProcess::NotRunning && timer.elapsed() < 30000) {
        process.waitForReadyRead(100);
        output += process.readAll();
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    process.kill();
    process.waitForFinished();
    return output.contains(side.mark) ? elapsed : -1;
}

/** @brief The content fixture on a thread of its own, so it answers while the benchmark waits on the player. */
class ContentServer
{
public:
    ContentServer()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context, [this] { m_fixture = new ContentFixture; m_started = m_fixture->start(); },
            Qt::BlockingQueuedConnection);
    }
    ~ContentServer()
    {
        QMetaObject::invokeMethod(&m_context, [this] { delete m_fixture; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    ContentServer(const ContentServer &) = delete;
    ContentServer &operator=(const ContentServer &) = delete;

    bool started() const { return m_started; }
    const ContentFixture &fixture() const { return *m_fixture; }

private:
    QThread m_thread;
    QObject m_context;
    ContentFixture *m_fixture{nullptr};
    bool m_started{false};
};

/**
 * @brief Saves the fixture's account as the signed-in one, with the terms agreed to, in the player's
 * own stores of this process's data folder; the product's backend at a closed port, so nothing leaves
 * the machine. The reason when it cannot.
 */
QCoro::Task<std::optional<QString>> saveAccount(const ContentFixture &content)
{
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost))
        co_return QStringLiteral("no closed port for the backend");
    Preferences &preferences = Preferences::shared();
    preferences.setString(QStringLiteral("backend_url"), QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    preferences.setBool(QLatin1String(SplashState::acceptedTermsKey), true);
    Startup startup(StartupEnvironment::standard());
    const Result<QString> started = co_await startup.run();
    if (!started)
        co_return started.error();
    ServiceRegistry &registry = ServiceRegistry::global();
    const User user{.id = 1, .name = QStringLiteral("Bench"), .username = content.username(), .password = content.password(),
                    .url = content.serverUrl()};
    RecordBox<UserAdapter> users(registry.find<BoxStore>()->box(QString::fromLatin1(usersBoxName)));
    if (!users.put(user.id, user))
        co_return QStringLiteral("the account could not be stored");
    const Result<void> current = co_await CredentialsStore(*registry.find<SecureStorageService>(), preferences).saveCurrentUserId(user.id);
    registry.clear();
    if (!current)
        co_return current.error();
    co_return std::nullopt;
}

/** @brief One start of each side per round, back to back, the side that starts first alternating. */
Bench::Rounds measure(const Side &ours, const Side &empty, int rounds)
{
    Bench::Rounds times;
    for (int round = 0; round < rounds; ++round) {
        const bool oursFirst = round % 2 == 0;
        const double first = firstFrameMs(oursFirst ? ours : empty);
        const double second = firstFrameMs(oursFirst ? empty : ours);
        times.ours.append(oursFirst ? first : second);
        times.theirs.append(oursFirst ? second : first);
    }
    return times;
}

bool measured(const Bench::Rounds &times)
{
    const auto failed = [](double ms) { return ms < 0; };
    return std::none_of(times.ours.begin(), times.ours.end(), failed) && std::none_of(times.theirs.begin(), times.theirs.end(), failed);
}

/** @brief The saved account's side: prepared, opened once, then measured against @p empty. */
void checkDashboard(Bench::Goals &goals, const Side &empty, const QProcessEnvironment &environment, int rounds)
{
    const QString goal = QStringLiteral("start-up to the dashboard of a saved account drawn with its rows: at most 3x "
                                        "an empty Qt Quick window's first frame in every round");
    const ContentServer content;
    QTemporaryDir data;
    if (!content.started() || !data.isValid())
        return goals.unmeasured(goal, QStringLiteral("no content fixture or data folder"));
    // From here on this process's data folder is the saved account's, as the player's is.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    if (const std::optional<QString> failure = QCoro::waitFor(saveAccount(content.fixture())))
        return goals.unmeasured(goal, QStringLiteral("the account could not be saved: ") + *failure);
    QProcessEnvironment accountEnvironment = environment;
    accountEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    const Side dashboard{QStringLiteral(ZELTO_PLAYER_BINARY), dashboardMark, accountEnvironment};
    // The player signs in and keeps the account's lists on its first start, as a user's did once.
    const double opened = firstFrameMs(dashboard);
    if (opened < 0)
        return goals.unmeasured(goal, QStringLiteral("the saved account's dashboard drew no rows within 30 s"));
    std::printf("first start on the saved account (signs in, keeps its lists): %.1f ms\n", opened);
    const Bench::Rounds times = measure(dashboard, empty, rounds);
    if (!measured(times))
        return goals.unmeasured(goal, QStringLiteral("a side drew no first frame within 30 s"));
    std::printf("process start to the saved account's dashboard drawn with its rows:\n");
    const double worst =
        Bench::reportRounds(times, "zelto-player", "empty Qt Quick window", false, "at most 3 in every round");
    std::printf("the player's median less the splash's %.0f ms wait and the dashboard's %.0f ms fade-in: %.1f ms\n",
                splashWaitMs, fadeInMs, Bench::median(times.ours) - splashWaitMs - fadeInMs);
    goals.check(goal, QStringLiteral("worst round %1").arg(Bench::times(worst)), worst <= 3);
}
} // namespace

int main(int argc, char *argv[])
{
    // The player's own folders, for the saved account.
    QGuiApplication::setOrganizationName(QStringLiteral("Zelto"));
    QGuiApplication::setApplicationName(QStringLiteral("Zelto Player"));
    QGuiApplication app(argc, argv);
    const int rounds = Bench::roundsOption(app.arguments(), 9);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const Side empty{QStringLiteral(EMPTY_WINDOW_BINARY), emptyMark, environment};
    const Side splash{QStringLiteral(ZELTO_PLAYER_BINARY), splashMark, environment};
    Bench::Goals goals;

    // Each side starts once before the rounds, so neither pays alone for loading the shared
    // libraries from disk; the player's first start also makes its keys and files. Shown, not counted.
    std::printf("first start (cold caches, new profile): zelto-player %.1f ms, empty window %.1f ms\n",
                firstFrameMs(splash), firstFrameMs(empty));
    const QString splashGoal = QStringLiteral("start-up to the splash page drawn with its texts: at most 1.5x an empty Qt "
                                              "Quick window's first frame in every round");
    const Bench::Rounds splashTimes = measure(splash, empty, rounds);
    if (measured(splashTimes)) {
        std::printf("process start to the splash page drawn (first start's terms not yet agreed to):\n");
        const double worst = Bench::reportRounds(splashTimes, "zelto-player", "empty Qt Quick window", false,
                                                 "at most 1.5 in every round");
        goals.check(splashGoal, QStringLiteral("worst round %1").arg(Bench::times(worst)), worst <= 1.5);
    } else {
        goals.unmeasured(splashGoal, QStringLiteral("a side drew no first frame within 30 s"));
    }

    checkDashboard(goals, empty, environment, rounds);
    return goals.finish();
}

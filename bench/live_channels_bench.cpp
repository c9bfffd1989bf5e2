// The live channels controller over a large Xtream account served by the content fixture on
// loopback (on its own thread): the first load to the first channel row, category switches (first
// opening and cached), one search keystroke over every channel name, and the sidebar's channel
// counts; then the same channels as an M3U account (the fixture's playlist), its first load to the
// first channel row. A 1 ms probe timer on the UI thread reports the longest gap during each.
//
//   live_channels_bench [--channels N] [--categories N]   (default 50,000 in 1,000)
//   Run it under scripts/with-test-keyring from a Release tree.

#include "bench_support.h"
#include "live_bench_account.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {
struct Figure
{
    QList<double> milliseconds;
    qint64 longestGapMs{0};
};

/** @brief Times @p step (which returns once its work is done) and the UI gaps around it, letting the event loop run after it. */
void measure(Figure &figure, Bench::GapProbe &probe, const std::function<void()> &step)
{
    probe.start();
    QElapsedTimer clock;
    clock.start();
    step();
    figure.milliseconds.append(double(clock.nsecsElapsed()) / 1e6);
    QCoreApplication::processEvents();
    figure.longestGapMs = std::max(figure.longestGapMs, probe.stop());
}

void report(const char *label, const Figure &figure)
{
    const QList<double> &times = figure.milliseconds;
    std::printf("%-34s median %8.2f ms  max %8.2f ms  longest UI gap %3lld ms  (%lld runs)\n", label,
                Bench::median(times), *std::max_element(times.begin(), times.end()), qlonglong(figure.longestGapMs),
                qlonglong(times.size()));
}

QString gapFigure(const Figure &figure)
{
    return QStringLiteral("longest UI gap %1 ms").arg(figure.longestGapMs);
}

QString worstFigure(const Figure &figure)
{
    return QStringLiteral("worst ") + Bench::ms(*std::max_element(figure.milliseconds.begin(), figure.milliseconds.end()));
}

double worstOf(const Figure &figure)
{
    return *std::max_element(figure.milliseconds.begin(), figure.milliseconds.end());
}

/** @brief Runs the controller's first load until its channel list shows rows (or two minutes pass). */
void firstLoad(LiveChannelsController &controller)
{
    controller.onInit();
    QEventLoop loop;
    QObject::connect(controller.channelsModel(), &LiveChannelModel::countChanged, &loop, [&] {
        if (controller.channelsModel()->rowCount() > 0)
            loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
}

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ContentShape shape;
    shape.liveChannels = argument(app.arguments(), QStringLiteral("--channels"), 50000);
    shape.liveCategories = argument(app.arguments(), QStringLiteral("--categories"), 1000);

    QLoggingCategory::setFilterRules(QStringLiteral("zelto.*=false"));
    LiveBenchAccount account(shape);
    std::printf("account: %d channels in %d categories at %s\n", shape.liveChannels, shape.liveCategories,
                qPrintable(account.fixture().serverUrl()));
    const QString firstLoadGoal = QStringLiteral("live channels, Xtream account of %1 channels: first load with no UI gap "
                                                 "over 16 ms").arg(shape.liveChannels);
    const QString playlistGoal = QStringLiteral("live channels, M3U account of %1 channels: first load with no UI gap "
                                                "over 16 ms").arg(shape.liveChannels);
    Bench::Goals goals;
    const std::unique_ptr<LiveChannelsController> xtreamController = account.makeController();
    LiveChannelsController &controller = *xtreamController;

    Bench::GapProbe probe;
    Figure initialLoad;
    measure(initialLoad, probe, [&] { firstLoad(controller); });
    if (controller.channels().size() != shape.liveChannels)
        return Bench::notMeasured(firstLoadGoal, QStringLiteral("the first load gave %1 channels").arg(controller.channels().size()));
    report("_initData to the first channel row", initialLoad);
    goals.check(firstLoadGoal, gapFigure(initialLoad), initialLoad.longestGapMs <= 16);

    const QList<LiveCategory> categories = controller.categories();
    Figure firstOpen;
    Figure cachedOpen;
    for (qsizetype index = 0; index < std::min<qsizetype>(100, categories.size()); ++index) {
        const QString id = categories.at(index).id;
        measure(firstOpen, probe, [&] { QCoro::waitFor(controller.fetchChannelsByCategory(id)); });
        measure(cachedOpen, probe, [&] { QCoro::waitFor(controller.fetchChannelsByCategory(id)); });
    }
    report("category switch, first opening", firstOpen);
    report("category switch, cached", cachedOpen);
    goals.check(QStringLiteral("live channels: a category's first opening under 5 ms"), worstFigure(firstOpen),
                worstOf(firstOpen) < 5);
    goals.check(QStringLiteral("live channels: a cached category under 5 ms"), worstFigure(cachedOpen),
                worstOf(cachedOpen) < 5);

    QCoro::waitFor(controller.fetchAllLiveChannels());
    // The name index of the list is built in the background once it shows; a person starts typing later.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    Figure keystroke;
    const QString typed = QStringLiteral("Channel 4711");
    for (qsizetype length = 1; length <= typed.size(); ++length)
        measure(keystroke, probe, [&] { controller.setChannelSearchQuery(typed.left(length)); });
    report("search keystroke over all names", keystroke);
    goals.check(QStringLiteral("live channels: a search keystroke over all names under 10 ms"), worstFigure(keystroke),
                worstOf(keystroke) < 10);

    Figure counts;
    qint64 sidebarTotal = 0;
    const LiveCategoryModel &sidebar = *controller.categoriesModel();
    for (int run = 0; run < 10; ++run) {
        measure(counts, probe, [&] {
            qint64 total = 0;
            for (int row = 0; row < sidebar.rowCount(); ++row)
                total += sidebar.data(sidebar.index(row), LiveCategoryModel::channelCountRole).toInt();
            sidebarTotal = total;
        });
    }
    report("sidebar counts, all categories", counts);
    if (sidebarTotal == shape.liveChannels)
        goals.check(QStringLiteral("live channels: the sidebar's counts with no UI gap over 16 ms"), gapFigure(counts),
                    counts.longestGapMs <= 16);
    else
        goals.unmeasured(QStringLiteral("live channels: the sidebar's counts with no UI gap over 16 ms"),
                         QStringLiteral("the counts add up to %1").arg(sidebarTotal));
    std::printf("peak memory: %.1f MB\n", double(Bench::peakRssKb()) / 1024.0);

    // The same channels as a playlist account, signed in as the player does.
    if (!account.usePlaylistAccount())
        return Bench::notMeasured(playlistGoal, QStringLiteral("no keychain: run under scripts/with-test-keyring"));
    const std::unique_ptr<LiveChannelsController> playlistController = account.makeController();
    Figure playlistLoad;
    measure(playlistLoad, probe, [&] { firstLoad(*playlistController); });
    report("M3U account to the first channel row", playlistLoad);
    if (playlistController->channelsModel()->rowCount() > 0)
        goals.check(playlistGoal, gapFigure(playlistLoad), playlistLoad.longestGapMs <= 16);
    else
        goals.unmeasured(playlistGoal, QStringLiteral("no channel rows"));

    return goals.finish();
}

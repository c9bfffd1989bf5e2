// Builds the dashboard's rows from 5,000 watch entries and a 50,000-title catalogue on the UI
// thread, as every change of either does, and compares it with a build that first copies the
// whole catalogue into records, the way a row over the full list would. Goal: under 16 ms (one
// frame) for ours.
//
//   dashboard_rows_bench [--rounds N]; taskset -c 0,1 gives the two-core figure.

#include "app/startup/wiring/dashboard_titles.h"
#include "accounts/watch/watchlist_controller.h"
#include "bench_support.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "home/dashboard/dashboard_rows.h"
#include "vod/vod_item_model.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>

namespace {
constexpr int entryCount = 5000;
constexpr int titleCount = 50000;

VodItemList catalogue(bool isMovie)
{
    VodItemList items;
    items.reserve(titleCount);
    for (int i = 0; i < titleCount; ++i) {
        VodItem item;
        item.id = 100000 + i;
        item.name = QStringLiteral("Catalogue title number %1 (2019)").arg(i);
        item.ext = QStringLiteral("mkv");
        item.img = QStringLiteral("https://image.example/t/p/w600/%1.jpg").arg(i);
        item.rating = QStringLiteral("7.4");
        item.year = QStringLiteral("2019");
        item.plot = QStringLiteral("A long plot of the title that the dashboard never shows, but a copy carries.");
        item.isMovie = isMovie;
        items.append(item);
    }
    return items;
}

// The other side: every title made into a record before the first 15 are taken.
QList<DashboardTitle> firstTitlesAfterCopy(const VodItemModel &model, qsizetype limit)
{
    QList<VodItem> all;
    all.reserve(model.items().size());
    for (qsizetype i = 0; i < model.items().size(); ++i)
        all.append(model.items().at(i));
    QList<DashboardTitle> titles;
    for (qsizetype i = 0; i < std::min(limit, all.size()); ++i)
        titles.append(DashboardTitle{all[i].id, all[i].name, all[i].img, all[i].rating, all[i].year});
    return titles;
}

// The first titles of two loaded lists, taken the given way.
class TakenTitles final : public DashboardTitlesSource
{
public:
    using Take = QList<DashboardTitle> (*)(const VodItemModel &, qsizetype);

    TakenTitles(const VodItemModel &movies, const VodItemModel &series, Take take) : m_movies(movies), m_series(series), m_take(take) {}

    QList<DashboardTitle> firstMovies(qsizetype limit) const override { return m_take(m_movies, limit); }
    QList<DashboardTitle> firstSeries(qsizetype limit) const override { return m_take(m_series, limit); }

private:
    const VodItemModel &m_movies;
    const VodItemModel &m_series;
    Take m_take;
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = Bench::roundsOption(app.arguments(), 20);
    QTemporaryDir dir;
    Preferences preferences(dir.filePath(QStringLiteral("preferences.ini")));
    SecureStorageService secure(SecureStore(QStringLiteral("Zelto Player Bench ") + QUuid::createUuid().toString()), preferences);
    WatchlistController watchlist(preferences, secure);
    QList<ResumeEntry> entries;
    for (int i = 0; i < entryCount; ++i)
        entries.append(ResumeEntry{.mediaId = QString::number(i), .mediaName = QStringLiteral("Watched title %1").arg(i),
                                   .isMovie = i % 3 != 0, .positionSeconds = 60 + i, .containerExtension = QStringLiteral("mp4"),
                                   .isEpisode = i % 4 == 0});
    // No account is active here, so the list is read from the key without one.
    preferences.setString(QCoro::waitFor(watchlist.storageKey()), encodeResumeEntries(entries));
    QCoro::waitFor(watchlist.load());
    VodItemModel movies;
    VodItemModel series;
    movies.setItems(catalogue(true));
    series.setItems(catalogue(false));

    const TakenTitles oursTaken(movies, series, &firstDashboardTitles);
    const TakenTitles theirsTaken(movies, series, &firstTitlesAfterCopy);
    DashboardRows ours(DashboardRowSources{.watchlist = &watchlist, .titles = &oursTaken});
    DashboardRows theirs(DashboardRowSources{.watchlist = &watchlist, .titles = &theirsTaken});
    std::printf("%d watch entries (%lld in the row), %d movies and %d series\n", entryCount,
                qlonglong(ours.continueWatching()->count()), titleCount, titleCount);

    Bench::Rounds measured;
    const auto time = [](DashboardRows &rows) {
        QElapsedTimer timer;
        timer.start();
        rows.rebuildContinueWatching();
        rows.rebuildRecommendations();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    for (int round = 0; round < rounds; ++round) {
        measured.ours << time(ours);
        measured.theirs << time(theirs);
    }
    const bool sameRows = ours.recommendations()->cards() == theirs.recommendations()->cards()
                          && ours.continueWatching()->cards() == theirs.continueWatching()->cards();
    Bench::reportRounds(measured, "dashboard rows", "rows over a full copy", true, "under 16 ms for ours");
    const double median = Bench::median(measured.ours);
    Bench::Goals goals;
    goals.check(QStringLiteral("dashboard rows over the whole catalogue: under 16 ms"), Bench::ms(median), median < 16);
    goals.check(QStringLiteral("dashboard rows: the same rows as over a full copy"), sameRows ? "the same" : "different",
                sameRows);
    return goals.finish();
}

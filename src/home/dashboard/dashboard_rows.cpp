/*
 * Turns watch entries and catalogue titles into the cards of two dashboard rows, and an opened
 * card back into a route request. Each rebuild fills a list of cards for the view and, in the same
 * order, a list of the records behind them, so the row number a view passes in finds its record.
 * The constructor builds both rows once; afterwards the watch list's signal rebuilds continue
 * watching, while recommendations wait for a call of rebuildRecommendations(). Continue-watching
 * movies go to the player; series and recommendations go to the detail page.
 */
#include "home/dashboard/dashboard_rows.h"

#include "accounts/watch/watchlist_controller.h"
#include "home/dashboard/continue_watching_player.h"
#include "home/dashboard/dashboard_category_list.h"
#include "core/navigation/routes.h"
#include "core/net/poster_address.h"
#include "home/home_log.h"

namespace {
// Looks only at the start of the text and minds case, so an upper-case scheme does not count.
bool isWebAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

QVariantMap detailArguments(const QString &id, bool isMovie, const QString &name, const QString &image,
                            const QString &rating, const QString &year)
{
    return {{QStringLiteral("movieId"), id},     {QStringLiteral("isMovie"), isMovie},
            {QStringLiteral("name"), name},      {QStringLiteral("image"), image},
            {QStringLiteral("rating"), rating},  {QStringLiteral("year"), year}};
}
} // namespace

bool isContinueWatchingEntry(const ResumeEntry &entry)
{
    return !entry.isEpisode && (!entry.mediaName.isEmpty() || !entry.mediaImage.isEmpty());
}

double watchProgress(qint64 positionSeconds)
{
    if (positionSeconds < 1)
        return 0;
    // Measured against a fixed hour, not the movie's length: 900 seconds give 0.25, and 7200 are
    // capped at 1.
    return std::min(1.0, double(positionSeconds) / 3600.0);
}

QString shortCardTitle(const QString &title)
{
    // A title of 16 characters stays whole, while one of 17 becomes 19 characters with the dots.
    return title.size() > 16 ? title.left(16) + QStringLiteral("...") : title;
}

std::optional<QString> completeMovieAddress(const ResumeEntry &entry)
{
    // The extension field is tried first, so it wins when both fields hold an address.
    if (isWebAddress(entry.containerExtension))
        return entry.containerExtension;
    if (isWebAddress(entry.mediaId))
        return entry.mediaId;
    return std::nullopt;
}

DashboardRows::DashboardRows(DashboardRowSources sources, QObject *parent)
    : QObject(parent), m_sources(sources)
{
    if (m_sources.watchlist)
        connect(m_sources.watchlist, &WatchlistController::entriesChanged, this, &DashboardRows::rebuildContinueWatching);
    rebuildContinueWatching();
    rebuildRecommendations();
}

void DashboardRows::rebuildContinueWatching()
{
    QList<ResumeEntry> entries;
    QList<DashboardCard> cards;
    // Static, so the reference below has a list to bind to when there is no watch list.
    static const QList<ResumeEntry> none;
    const QList<ResumeEntry> &watched = m_sources.watchlist ? m_sources.watchlist->entries() : none;
    for (const ResumeEntry &entry : watched) {
        if (!isContinueWatchingEntry(entry))
            continue;
        // A movie is played by its number on the account's server: an entry without one would play stream 0.
        bool numeric = false;
        entry.mediaId.toLongLong(&numeric);
        // A number or a complete address is enough; openContinueWatchingItem relies on this when
        // it converts the id without checking it again.
        if (entry.isMovie && !numeric && !completeMovieAddress(entry)) {
            Log::info(lcHome(), QStringLiteral("[Dashboard] Continue watching skips an entry whose media id is not a number: ")
                                    + entry.mediaId);
            continue;
        }
        entries.append(entry);
        cards.append(DashboardCard{shortCardTitle(entry.mediaName), posterAddress(entry.mediaImage).toString(), entry.isMovie,
                                   entry.isMovie, entry.isMovie ? watchProgress(entry.positionSeconds) : 0});
    }
    // Replaced before the cards, so a view that reacts to the model reset by opening a row already
    // finds the new entries.
    m_entries = std::move(entries);
    m_continueWatching.replaceAll(std::move(cards));
}

void DashboardRows::rebuildRecommendations()
{
    QList<std::pair<DashboardTitle, bool>> titles;
    QList<DashboardCard> cards;
    const auto add = [&](QList<DashboardTitle> source, bool isMovie) {
        for (DashboardTitle &title : source) {
            cards.append(DashboardCard{shortCardTitle(title.name), posterAddress(title.image.value_or(QString())).toString(), true,
                                       true, 0});
            // Moved only after the card has read the name and image from it.
            titles.append({std::move(title), isMovie});
        }
    };
    if (m_sources.titles) {
        // Movies come before series: when 15 movies are returned, row 15 is the first series.
        add(m_sources.titles->firstMovies(recommendationsPerKind), true);
        add(m_sources.titles->firstSeries(recommendationsPerKind), false);
    }
    m_titles = std::move(titles);
    m_recommendations.replaceAll(std::move(cards));
}

void DashboardRows::openContinueWatchingItem(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    // A copy, because stopPlayback() below saves a position, and a rebuild during that call would
    // replace m_entries while the entry is still needed.
    const ResumeEntry entry = m_entries.at(row);
    if (!entry.isMovie) {
        Q_EMIT routeRequested(QString::fromLatin1(Routes::mediaDetail),
                              detailArguments(entry.mediaId, false, entry.mediaName, entry.mediaImage, QStringLiteral("0"), QString()));
        return;
    }
    if (!m_sources.player)
        return;
    QString address;
    if (const std::optional<QString> complete = completeMovieAddress(entry)) {
        address = *complete;
    } else {
        const Result<QString> built = m_sources.player->movieAddress(entry.mediaId.toLongLong(), entry.containerExtension);
        if (!built) {
            Log::warning(lcHome(), QStringLiteral("[Dashboard] Cannot play ") + entry.mediaName + QStringLiteral(": ")
                                       + built.error());
            return;
        }
        address = built.value();
    }
    // The address is settled first, so a movie whose address cannot be built leaves the current
    // playback running.
    m_sources.player->stopPlayback();
    Q_EMIT routeRequested(QString::fromLatin1(Routes::player), {{QStringLiteral("fullUrl"), address},
                                                                {QStringLiteral("vodName"), entry.mediaName},
                                                                {QStringLiteral("mediaId"), entry.mediaId},
                                                                {QStringLiteral("isMovie"), true},
                                                                {QStringLiteral("containerExtension"), entry.containerExtension}});
}

int DashboardRows::countOf(const DashboardCategoryList *list)
{
    return list ? list->categoryCount() : 0;
}

void DashboardRows::openRecommendation(int row)
{
    if (row < 0 || row >= m_titles.size())
        return;
    // m_titles keeps the kind each title was added with. A missing rating is passed on as "0", a
    // missing image or year as empty text.
    const auto &[title, isMovie] = m_titles.at(row);
    Q_EMIT routeRequested(QString::fromLatin1(Routes::mediaDetail),
                          detailArguments(QString::number(title.id), isMovie, title.name, title.image.value_or(QString()),
                                          title.rating.value_or(QStringLiteral("0")), title.year.value_or(QString())));
}

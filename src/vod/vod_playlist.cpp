/*
 * Reads a playlist account's entries and splits them into films and series, with a category list
 * for each kind. ensureLoaded() gathers everything in locals and moves it into the members only if
 * the account is still the same, so no half-filled list shows during the wait. Callers that arrive
 * during a read wait for settled(), which also fires when the result was dropped; loaded() fires
 * only when it was stored.
 */
#include "vod/vod_playlist.h"

#include "accounts/playlists/m3u_loading.h"
#include "accounts/public_content/public_content.h"
#include "core/stable_hash.h"
#include "vod/vod_account.h"
#include "vod/vod_services.h"

#include <QCoroSignal>
#include <QSet>

namespace {
// The categories of a playlist's entries of one kind, in order of first appearance.
void addPlaylistCategory(const PlaylistEntry &entry, QList<Category> &categories, QSet<QString> &seen)
{
    if (!seen.contains(entry.category)) {
        seen.insert(entry.category);
        // The id comes from the name alone, so a film category and a series category with the same
        // name share one id.
        categories.append({stableHash64(QStringView(entry.category)), entry.category});
    }
}
} // namespace

VodPlaylist::VodPlaylist(const VodServices &services, const VodAccount &account, QObject *parent)
    : QObject(parent), m_services(services), m_account(account)
{
}

void VodPlaylist::clear()
{
    m_movies = {};
    m_series = {};
    m_loaded = false;
}

QCoro::Task<> VodPlaylist::ensureLoaded()
{
    // Taken before the first wait: the object can be destroyed while this coroutine is suspended,
    // and the flag outlives it.
    const std::shared_ptr<const bool> alive = m_alive.watch();
    if (m_loaded)
        co_return;
    if (m_loading) {
        co_await qCoro(this, &VodPlaylist::settled);
        co_return;
    }
    m_loading = true;
    // Compared again after the read; a different generation means the entries belong to a previous
    // account.
    const quint64 account = m_account.generation();
    const std::optional<User> user = m_account.user();
    VodItemList movies;
    PlaylistSeries series;
    QList<Category> movieCategories, seriesCategories;
    QSet<QString> movieSeen, seriesSeen;
    const auto add = [&](const PlaylistEntry &entry) {
        if (entry.type == MediaType::movie) {
            movies.append(VodItem::fromPlaylistEntry(entry, true));
            addPlaylistCategory(entry, movieCategories, movieSeen);
        } else if (entry.type == MediaType::series) {
            series.add(entry);
            addPlaylistCategory(entry, seriesCategories, seriesSeen);
        }
    };
    // With no user, or another source type, both branches are passed over and empty lists are
    // stored as loaded.
    if (user && user->sourceType == SourceType::freeContent && m_services.publicContent) {
        PublicContentClient content(*m_services.publicContent);
        const QList<PlaylistEntry> entries = co_await content.fetchPublicMovieContent();
        for (const PlaylistEntry &entry : entries)
            add(entry);
    } else if (user && (user->sourceType == SourceType::m3uUrl || user->sourceType == SourceType::m3uFile)) {
        const QString path = user->sourceType == SourceType::m3uFile ? user->m3uFilePath.value_or(user->url) : QString();
        PlaylistEntryList entries;
        if (user->sourceType == SourceType::m3uUrl)
            entries = co_await M3uParser::parseM3uUrl(m_services.client, user->url);
        else if (!path.isEmpty())
            entries = co_await M3uParser::parseM3uFile(path);
        // Live channels are passed over by their type, before the entry itself is fetched.
        for (qsizetype index = 0; index < entries.size(); ++index) {
            if (entries.type(index) != MediaType::live)
                add(entries.at(index));
        }
    }
    if (!*alive)
        co_return;
    // Reset even when the result is dropped, and before settled() goes out; otherwise later asks
    // would wait for a read that no longer runs.
    m_loading = false;
    if (account == m_account.generation()) {
        m_movies = std::move(movies);
        m_series = std::move(series);
        m_movieCategories = std::move(movieCategories);
        m_seriesCategories = std::move(seriesCategories);
        m_loaded = true;
        Q_EMIT loaded();
    }
    Q_EMIT settled();
}

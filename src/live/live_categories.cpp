/*
 * Fills the sidebar model with the account's categories, leaving out the hidden ones. For an
 * Xtream account an empty sidebar first gets the copy stored for the user, then the panel's answer
 * replaces it and is stored in turn; other accounts get the groups of the loaded playlist. The
 * ticket taken by the caller goes through the whole chain, so a load overtaken by an account
 * change ends as a success without touching the model.
 */
#include "live/live_categories.h"

#include "accounts/models/category.h"
#include "accounts/models/category_cache.h"
#include "accounts/models/category_rules.h"
#include "accounts/sessions/credentials_store.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/async/fire_and_forget.h"
#include "live/live_log.h"
#include "live/live_playlist.h"
#include "live/stream_id_text.h"

LiveCategories::LiveCategories(Sources sources, const LiveAccount &account, QObject *parent)
    : QObject(parent), m_sources(sources), m_account(account)
{
}

QCoro::Task<Result<void>> LiveCategories::load(LoadTicket ticket)
{
    if (m_account.isXtream())
        co_return co_await loadFromPanel(ticket);
    const std::shared_ptr<const bool> alive = m_alive.watch();
    co_await m_sources.playlist.load(ticket);
    if (!*alive)
        co_return Result<void>::success();
    // The hidden ids are read after the playlist has loaded, so the newest rules apply. This
    // second await is why the flag and the ticket are checked once more.
    const QStringList hidden = co_await readHiddenIds();
    if (!*alive || !m_account.sameAccount(ticket))
        co_return Result<void>::success();
    QList<LiveCategory> visible;
    for (const LiveCategory &category : m_sources.playlist.categories()) {
        if (!hidden.contains(category.id))
            visible.append(category);
    }
    m_model.setCategories(std::move(visible));
    co_return Result<void>::success();
}

QCoro::Task<Result<void>> LiveCategories::loadFromPanel(LoadTicket ticket)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const std::optional<qint64> userId =
        co_await CredentialsStore(m_sources.secure, m_sources.preferences).readCurrentUserId();
    if (!*alive)
        co_return Result<void>::success();
    // The stored copy is only a stopgap for an empty sidebar; categories already shown are not
    // replaced by it.
    if (userId && categories().isEmpty()) {
        QList<Category> cached =
            co_await getUserCategories(m_sources.secure, *userId, QStringLiteral("live"));
        if (!*alive)
            co_return Result<void>::success();
        // Emptiness is tested again because another load may have filled the model while the
        // stored copy was being read.
        if (!cached.isEmpty() && categories().isEmpty() && m_account.sameAccount(ticket)) {
            co_await showVisible(std::move(cached), ticket);
            if (!*alive)
                co_return Result<void>::success();
            logLiveChannels(QStringLiteral("fetchCategories: loaded %1 categories from local storage cache")
                                .arg(categories().size()));
        }
    }
    const Result<QList<Category>> answer = co_await m_sources.xtream.getLiveCategories();
    if (!*alive || !m_account.sameAccount(ticket))
        co_return Result<void>::success();
    // On a failure the model is left alone, so a stored copy shown above stays visible beside the
    // error.
    if (!answer)
        co_return Result<void>::failure(answer.error());
    logLiveChannels(QStringLiteral("fetchCategories: api returned %1 categories").arg(answer.value().size()));
    // A named task: GCC 12 destroys a temporary of an awaited expression twice.
    QCoro::Task<bool> showing = showVisible(answer.value(), ticket);
    // False means the account changed or this object is gone, so nothing more is done, and the
    // list is not stored either.
    if (!co_await std::move(showing))
        co_return Result<void>::success();
    // The full list is stored, hidden categories included, since showVisible filters at each
    // showing. A category that is no longer hidden can therefore come back from the stored copy.
    // Nobody waits for the write.
    if (userId)
        Async::fireAndForget(
            saveUserCategories(m_sources.secure, *userId, QStringLiteral("live"), answer.value()));
    co_return Result<void>::success();
}

// The list is taken by value because it must outlive the await on the hidden ids.
QCoro::Task<bool> LiveCategories::showVisible(QList<Category> categories, LoadTicket ticket)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const QStringList hidden = co_await readHiddenIds();
    if (!*alive || !m_account.sameAccount(ticket))
        co_return false;
    QList<LiveCategory> visible;
    for (const Category &category : std::as_const(categories)) {
        if (!hidden.contains(StreamIdText::of(category.id)))
            visible.append(LiveCategory{StreamIdText::of(category.id), category.name});
    }
    m_model.setCategories(std::move(visible));
    co_return true;
}

void LiveCategories::showPlaylistGroups()
{
    // No hidden ids are read here, which lets the groups appear without an await.
    m_model.setCategories(m_sources.playlist.categories());
}

QCoro::Task<QStringList> LiveCategories::readHiddenIds() const
{
    if (!m_sources.rules)
        co_return {};
    co_return co_await m_sources.rules->readHiddenCategoryIds();
}

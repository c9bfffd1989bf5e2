#pragma once

#include "accounts/models/category.h"
#include "accounts/models/epg_entry.h"
#include "accounts/models/json_list_reader.h"
#include "accounts/models/live_channel_list.h"
#include "accounts/sessions/xtream_session.h"
#include "accounts/xtream/content_filter.h"
#include "accounts/xtream/xtream_answer.h"
#include "accounts/xtream/xtream_credentials.h"
#include "accounts/xtream/xtream_profile.h"
#include "core/net/api_client.h"
#include "core/result.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <chrono>
#include <optional>
#include <type_traits>

class BoxStore;
class DeviceIdentity;
class DeviceInfoService;
class SecureStorageService;

/** @brief Where the service finds the saved accounts and the device it describes to servers. */
struct XtreamContext
{
    const BoxStore *boxes{nullptr};
    DeviceIdentity *identity{nullptr};
    const DeviceInfoService *device{nullptr};
};

/** @brief The waits of XtreamApiService; tests shorten them. */
struct XtreamTimings
{
    /** @brief Before ensureCredentials reads the stored credentials a second time. */
    std::chrono::milliseconds credentialsRetry{500};
    /** @brief After each chunk of parseListInChunks, so the event loop runs between chunks. */
    std::chrono::milliseconds chunkPause{1};
    /** @brief The whole User-Agent rotation of getMyProfile, so a silent server cannot hold the sign-in. */
    std::chrono::milliseconds profileLimit{20000};
};

/**
 * @brief The client of the active account's Xtream player API: its credentials, the content filter,
 * and every request, each logged under its own tag on failure. Long-lived; UI thread only.
 *
 * The credentials are read from the secure storage once and shared by every request that starts
 * while the read runs; resetCredentials forgets them when the active account changes.
 */
class XtreamApiService : public QObject, public XtreamSession
{
    Q_OBJECT

public:
    XtreamApiService(ApiClient &client, const SecureStorageService &storage, XtreamContext context = {},
                     XtreamTimings timings = {}, QObject *parent = nullptr);

    /** @brief The start hook: the content filter, then the credentials. */
    QCoro::Task<> loadApiConfiguration();
    /** @brief Also run when the user changes the content filter. */
    QCoro::Task<> loadContentFilterKeywords();
    /** @brief Reads the stored credentials unless they are loaded; concurrent callers share one read. */
    QCoro::Task<> loadCredentials();
    /** @brief Loads the credentials, once more after the retry wait; fails with "Credentials not loaded". */
    QCoro::Task<Result<void>> ensureCredentials();
    /** @brief Forgets the credentials (a pending load lets its waiters go) and loads the newly stored ones. */
    void resetCredentials() override;
    /** @brief Takes the first complete account of users_box, an Xtream one first; does nothing without one. */
    void loadCredentialsFromUsersBox();

    const std::optional<XtreamCredentials> &credentials() const { return m_credentials; }
    /** @brief The server address followed by "/player_api.php"; empty without credentials. */
    const QString &baseUrl() const { return m_baseUrl; }
    bool hasCredentials() const { return m_credentials.has_value() && !m_baseUrl.isEmpty(); }

    const ContentFilter &contentFilter() const { return m_filter; }
    bool keepListItem(const QJsonValue &item) const { return m_filter.keepListItem(item); }

    /**
     * @brief The converted items that keepListItem keeps, in order, in chunks of 500 with a pause after
     * each so the interface keeps drawing. An item that is not an object is skipped and logged.
     */
    template <class Convert>
    QCoro::Task<QList<std::invoke_result_t<Convert, const QJsonObject &>>>
    parseListInChunks(QJsonArray list, QString listName, Convert convert) const;

    QCoro::Task<Result<QList<Category>>> getLiveCategories();
    /** @brief Decoded off the UI thread into one compact list: lists of tens of thousands of channels are common. */
    QCoro::Task<Result<LiveChannelList>> getLiveChannels();
    QCoro::Task<Result<LiveChannelList>> getLiveChannelsByCategoryId(QString categoryId);
    QCoro::Task<Result<QList<Category>>> getVodCategories();
    /** @brief The movie list items as the server sent them. */
    QCoro::Task<Result<QList<QJsonObject>>> getVodStreams();
    QCoro::Task<Result<QList<QJsonObject>>> getVodStreamsByCategoryId(QString categoryId);
    QCoro::Task<Result<QList<Category>>> getSeriesCategories();
    QCoro::Task<Result<QList<QJsonObject>>> getSeriesStreams();
    /** @brief Falls back to every series filtered by "category_id" when the server answers with an object. */
    QCoro::Task<Result<QList<QJsonObject>>> getSeriesStreamsByCategoryId(QString categoryId);
    /**
     * @brief A movie ("get_vod_streams") or series ("get_series") list body as the server sent it, for a
     * decoder of its own off the UI thread; @p categoryId empty for every item. Any status but 200 fails.
     */
    QCoro::Task<Result<QByteArray>> getStreamListBody(QString action, QString categoryId);
    QCoro::Task<Result<QJsonObject>> getVodInfo(QString vodId);
    /** @brief Also takes an answer that is the JSON text of an object. */
    QCoro::Task<Result<QJsonObject>> getSeriesInfo(QString seriesId);
    /** @brief The guide under "epg_listings", else the first list of the answer; start and end shifted by the user's setting. */
    QCoro::Task<Result<QList<EpgEntry>>> getEpgInfo(qint64 streamId);
    QCoro::Task<Result<QJsonObject>> getEpisodeInfo(QString episodeId);

    /**
     * @brief The account profile, trying each of profileUserAgents() until the server accepts one;
     * WorkingUserAgent keeps the accepted one. Bounded by XtreamTimings::profileLimit in total.
     */
    QCoro::Task<MyProfileResult> getMyProfile(QString username, QString password);
    /** @brief The profile request against @p baseUrl (a server's player_api.php), before any credentials are stored. */
    QCoro::Task<MyProfileResult> getMyProfileAt(QString baseUrl, QString username, QString password);
    /** @brief The profile at the server address @p serverUrl, as a sign-in reads it. */
    QCoro::Task<ProfileAnswer> fetchProfile(QString serverUrl, QString username, QString password) override;

    /** @brief The live address of a stream in the chosen stream format; fails without complete credentials. */
    QCoro::Task<Result<QString>> buildLiveStreamUrl(qint64 streamId);
    /** @brief @p extension may be the item's full address, which is returned as it is. */
    Result<QString> buildMovieUrl(qint64 streamId, const QString &extension);
    Result<QString> buildEpisodeUrl(qint64 episodeId, const QString &extension);
    /** @brief "stream_format" as stored; nothing when unset. */
    QCoro::Task<std::optional<QString>> readStreamFormat() const;

Q_SIGNALS:
    /** @brief A credentials load finished, or a reset let its waiters go. */
    void credentialsLoadSettled();

private:
    static constexpr qsizetype chunkSize = 500;

    using OnDemandUrl = QString (*)(const XtreamCredentials &, qint64, const QString &);
    Result<QString> buildOnDemandUrl(qint64 id, const QString &extension, OnDemandUrl build);

    QCoro::Task<> reloadAfterReset(quint64 reset);
    /** @brief GET of the player API with the credentials, the action and @p extra, whatever the status. */
    QCoro::Task<Result<ApiResponse>> send(QString action, QueryPairs extra, ApiBody body = ApiBody::json);
    /** @brief send, then any status but 200 fails with @p statusMessage. */
    QCoro::Task<Result<ApiResponse>> sendExpectingOk(QString action, QueryPairs extra, QString statusMessage,
                                                     ApiBody body = ApiBody::json);
    QCoro::Task<Result<QList<Category>>> fetchCategories(QString action, QString statusMessage, QString tag);
    QCoro::Task<Result<LiveChannelList>> fetchLiveChannels(QueryPairs extra, QString tag);
    QCoro::Task<Result<QList<QJsonObject>>> fetchStreamItems(QString action, QueryPairs extra, QString statusMessage,
                                                             QString tag, QString debugTitle);
    QCoro::Task<Result<QJsonObject>> fetchObject(QString action, QueryPairs extra, QString statusMessage, QString tag);

    ApiClient &m_client;
    const SecureStorageService &m_storage;
    XtreamContext m_context;
    XtreamTimings m_timings;
    ContentFilter m_filter;
    std::optional<XtreamCredentials> m_credentials;
    QString m_baseUrl;
    bool m_loadPending{false};
    quint64 m_loadGeneration{0};
    quint64 m_resets{0};
};

template <class Convert>
QCoro::Task<QList<std::invoke_result_t<Convert, const QJsonObject &>>>
XtreamApiService::parseListInChunks(QJsonArray list, QString listName, Convert convert) const
{
    // Copies: the coroutine must not read the service after it has yielded.
    const ContentFilter filter = m_filter;
    const std::chrono::milliseconds pause = m_timings.chunkPause;
    QList<std::invoke_result_t<Convert, const QJsonObject &>> converted;
    converted.reserve(list.size());
    for (qsizetype start = 0; start < list.size(); start += chunkSize) {
        const qsizetype end = std::min(start + chunkSize, list.size());
        for (qsizetype index = start; index < end; ++index) {
            const QJsonValue item = list.at(index);
            if (!item.isObject())
                logSkippedListElement(listName, index, jsonTypeName(item.type()));
            else if (filter.keepListItem(item))
                converted.append(convert(item.toObject()));
        }
        co_await QCoro::sleepFor(pause);
    }
    co_return converted;
}

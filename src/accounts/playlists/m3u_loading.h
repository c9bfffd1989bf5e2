#pragma once

#include "accounts/playlists/playlist_entry_list.h"
#include "core/result.h"

#include <QByteArray>
#include <QCoroFuture>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtConcurrent>

#include <exception>
#include <optional>
#include <type_traits>

class ApiClient;

namespace M3uParser {

namespace Loading {
/** @brief The body of the playlist at @p url; nothing unless the answer is 200 with a body. */
QCoro::Task<std::optional<QByteArray>> fetchBody(ApiClient &client, QString url);
Result<PlaylistEntryList> readAndParse(const QString &path);
Result<PlaylistEntryList> parseBody(const QByteArray &body);
bool isPlaylistFile(const QString &path);
void logFailure(const QString &line);

/** @brief @p parse, then @p convert on its entries, on the calling thread; a throw becomes a failure. */
template <class Parse, class Convert>
auto parseAndConvert(Parse parse, Convert &convert) -> Result<std::invoke_result_t<Convert, PlaylistEntryList>>
{
    using Converted = std::invoke_result_t<Convert, PlaylistEntryList>;
    try {
        Result<PlaylistEntryList> parsed = parse();
        if (!parsed)
            return Result<Converted>::failure(parsed.error());
        return Result<Converted>::success(convert(std::move(parsed).value()));
    } catch (const std::exception &error) {
        return Result<Converted>::failure(QString::fromLocal8Bit(error.what()));
    }
}

/** @brief What @p work gives; nothing, logged after @p failurePrefix, when it failed. */
template <class Converted>
QCoro::Task<Converted> awaitConverted(QFuture<Result<Converted>> work, QString failurePrefix)
{
    Result<Converted> converted = co_await work;
    if (!converted) {
        logFailure(failurePrefix + converted.error());
        co_return Converted();
    }
    co_return std::move(converted).value();
}
} // namespace Loading

/**
 * @brief What @p convert makes of the entries of the playlist file at @p path; an empty result when
 * there is no such file or on any failure ("Error parsing M3U from file: " in the log). Reading,
 * parsing and @p convert run on one worker thread, so a large playlist costs the UI thread nothing.
 * Start it on the UI thread.
 */
template <class Convert>
auto parseM3uFileInto(QString path, Convert convert) -> QCoro::Task<std::invoke_result_t<Convert, PlaylistEntryList>>
{
    using Converted = std::invoke_result_t<Convert, PlaylistEntryList>;
    if (!Loading::isPlaylistFile(path))
        co_return Converted();
    // Named locals, not temporaries, in awaited expressions: GCC 12 destroys those twice.
    QFuture<Result<Converted>> work = QtConcurrent::run([path, convert = std::move(convert)]() mutable {
        return Loading::parseAndConvert([&path] { return Loading::readAndParse(path); }, convert);
    });
    QCoro::Task<Converted> waiting = Loading::awaitConverted(std::move(work), QStringLiteral("Error parsing M3U from file: "));
    co_return co_await waiting;
}

/**
 * @brief What @p convert makes of the entries of the playlist at @p url, fetched through ApiClient
 * (its headers and time-outs apply); an empty result unless the answer is 200 with a whole body. A
 * failed request also logs "Error parsing M3U from URL: ", a body the server gave no length logs
 * that the list may be incomplete. Parsing and @p convert run on one worker thread. Start it on
 * the UI thread.
 */
template <class Convert>
auto parseM3uUrlInto(ApiClient &client, QString url, Convert convert)
    -> QCoro::Task<std::invoke_result_t<Convert, PlaylistEntryList>>
{
    using Converted = std::invoke_result_t<Convert, PlaylistEntryList>;
    QCoro::Task<std::optional<QByteArray>> fetching = Loading::fetchBody(client, std::move(url));
    std::optional<QByteArray> body = co_await fetching;
    if (!body)
        co_return Converted();
    QFuture<Result<Converted>> work = QtConcurrent::run([body = std::move(*body), convert = std::move(convert)]() mutable {
        return Loading::parseAndConvert([&body] { return Loading::parseBody(body); }, convert);
    });
    QCoro::Task<Converted> waiting = Loading::awaitConverted(std::move(work), QStringLiteral("Error parsing M3U from URL: "));
    co_return co_await waiting;
}

/** @brief The entries of the playlist file at @p path, as parseM3uFileInto reads them. */
QCoro::Task<PlaylistEntryList> parseM3uFile(QString path);

/** @brief The entries of the playlist at @p url, as parseM3uUrlInto fetches them. */
QCoro::Task<PlaylistEntryList> parseM3uUrl(ApiClient &client, QString url);

} // namespace M3uParser

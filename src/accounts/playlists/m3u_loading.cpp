/*
 * Gets playlist bytes from a file or through ApiClient and hands them to parseM3u. The helpers in
 * Loading are the non-template steps of parseM3uFileInto and parseM3uUrlInto; the two functions at
 * the end run those templates with a conversion that changes nothing.
 */
#include "accounts/playlists/m3u_loading.h"

#include "accounts/accounts_log.h"
#include "accounts/playlists/m3u_parser.h"
#include "core/net/api_client.h"

#include <QFile>
#include <QFileInfo>

namespace M3uParser {
namespace Loading {

QCoro::Task<std::optional<QByteArray>> fetchBody(ApiClient &client, QString url)
{
    Result<ApiResponse> response = co_await client.get(url);
    if (!response) {
        logFailure(QStringLiteral("Error parsing M3U from URL: ") + response.error());
        co_return std::nullopt;
    }
    // Another status or an empty body gives nothing and, unlike a failed request, logs nothing
    // here.
    if (response.value().statusCode != 200 || response.value().body.isEmpty())
        co_return std::nullopt;
    if (!response.value().lengthKnown)
        Log::warning(lcAccounts(), QStringLiteral("M3U from URL may be incomplete: the server sent no length, so a "
                                                  "connection cut part-way looks like the end of the list"));
    co_return std::move(response.value().body);
}

Result<PlaylistEntryList> readAndParse(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<PlaylistEntryList>::failure(file.errorString());
    // readAll cannot report a failure itself and may return only part of the file, so error() is
    // checked before parsing.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result<PlaylistEntryList>::failure(file.errorString());
    return Result<PlaylistEntryList>::success(M3uParser::parseM3u(bytes));
}

Result<PlaylistEntryList> parseBody(const QByteArray &body)
{
    return Result<PlaylistEntryList>::success(M3uParser::parseM3u(body));
}

bool isPlaylistFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void logFailure(const QString &line)
{
    Log::warning(lcAccounts(), line);
}

} // namespace Loading

namespace {
// The identity conversion: the moved-in list comes straight back.
PlaylistEntryList m3uEntriesAsParsed(PlaylistEntryList entries)
{
    return entries;
}
} // namespace

QCoro::Task<PlaylistEntryList> parseM3uFile(QString path)
{
    // Not a coroutine itself: it passes on the template's task.
    return parseM3uFileInto(std::move(path), m3uEntriesAsParsed);
}

QCoro::Task<PlaylistEntryList> parseM3uUrl(ApiClient &client, QString url)
{
    return parseM3uUrlInto(client, std::move(url), m3uEntriesAsParsed);
}

} // namespace M3uParser

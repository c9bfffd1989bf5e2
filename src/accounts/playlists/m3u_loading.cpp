#include "accounts/playlists/m3u_loading.h"

#include "accounts/accounts_log.h"
#include "accounts/playlists/m3u_parser.h"
#include "core/net/api_client.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

#include <exception>

namespace {
Result<PlaylistEntryList> readAndParse(const QString &path)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Result<PlaylistEntryList>::failure(file.errorString());
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return Result<PlaylistEntryList>::failure(file.errorString());
        return Result<PlaylistEntryList>::success(M3uParser::parseM3u(bytes));
    } catch (const std::exception &error) {
        return Result<PlaylistEntryList>::failure(QString::fromLocal8Bit(error.what()));
    }
}

Result<PlaylistEntryList> parseBody(const QByteArray &body)
{
    try {
        return Result<PlaylistEntryList>::success(M3uParser::parseM3u(body));
    } catch (const std::exception &error) {
        return Result<PlaylistEntryList>::failure(QString::fromLocal8Bit(error.what()));
    }
}
} // namespace

namespace M3uParser {

QCoro::Task<PlaylistEntryList> parseM3uFile(QString path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        co_return PlaylistEntryList();
    Result<PlaylistEntryList> parsed = co_await QtConcurrent::run(readAndParse, path);
    if (!parsed) {
        Log::warning(lcAccounts(), QStringLiteral("Error parsing M3U from file: ") + parsed.error());
        co_return PlaylistEntryList();
    }
    co_return std::move(parsed).value();
}

QCoro::Task<PlaylistEntryList> parseM3uUrl(ApiClient &client, QString url)
{
    Result<ApiResponse> response = co_await client.get(url);
    if (!response) {
        Log::warning(lcAccounts(), QStringLiteral("Error parsing M3U from URL: ") + response.error());
        co_return PlaylistEntryList();
    }
    if (response.value().statusCode != 200 || response.value().body.isEmpty())
        co_return PlaylistEntryList();
    if (!response.value().lengthKnown)
        Log::warning(lcAccounts(), QStringLiteral("M3U from URL may be incomplete: the server sent no length, so a "
                                                  "connection cut part-way looks like the end of the list"));
    Result<PlaylistEntryList> parsed = co_await QtConcurrent::run(parseBody, std::move(response.value().body));
    if (!parsed) {
        Log::warning(lcAccounts(), QStringLiteral("Error parsing M3U from URL: ") + parsed.error());
        co_return PlaylistEntryList();
    }
    co_return std::move(parsed).value();
}

} // namespace M3uParser

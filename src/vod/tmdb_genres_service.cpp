/*
 * Keeps a table of genre texts by title in step with a file the backend publishes. refreshGenres
 * compares the stored version number with the announced one, lets download replace the file when
 * it is behind or missing, then has loadGenresFile read the file into the map. Parsing runs on a
 * worker thread, while the map and the loaded flag change in the coroutines that await it. Lookups
 * go through snapshot, which hands out the map only while the flag is set.
 */
#include "vod/tmdb_genres_service.h"

#include "core/storage/preferences.h"
#include "core/vod/advanced_genres_setting.h"
#include "vod/vod_log.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent>

namespace {
const QString genresLogTag = QStringLiteral("[TmdbGenresService] ");

using GenreMap = std::optional<QHash<QString, QString>>;

GenreMap decodeGenres(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A broken document and one whose root is not an object both give nullopt. An empty object is
    // a valid answer and gives an empty map.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    QHash<QString, QString> map;
    map.reserve(object.size());
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QJsonValue value = it.value();
        // A value that is not text is turned into text where it can be, so the number 28 becomes
        // "28"; an array or object ends up as an empty text.
        map.insert(it.key(), value.isString() ? value.toString() : value.toVariant().toString());
    }
    return map;
}

QFuture<GenreMap> decodeOffThread(QByteArray bytes)
{
    // The bytes are moved into the job, so it does not depend on the caller's buffer while it
    // runs.
    return QtConcurrent::run([bytes = std::move(bytes)] { return decodeGenres(bytes); });
}

// The file's address comes from the network: only a secure address, or this machine.
bool acceptableFileUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    return url.scheme() == QLatin1String("https") || (url.scheme() == QLatin1String("http") && isLoopbackHost(url.host()));
}
} // namespace

// The client and the preferences are held by reference and must outlive this object.
TmdbGenresService::TmdbGenresService(Services services, QObject *parent) : QObject(parent), m_services(std::move(services))
{
}

QString TmdbGenresService::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TmdbGenresService::genresFile() const
{
    return QDir(m_services.directory).filePath(QStringLiteral("tmdb_genres.json"));
}

// Years and tags are removed while blanks and punctuation still stand, because \b needs those word
// borders: "Dune (2021) 4K" becomes "dune () 4k", then "dune () ", then "dune". Stripping the
// punctuation first would give "dune20214k", in which neither pattern matches.
QString TmdbGenresService::genreKey(const QString &title)
{
    static const QRegularExpression years(QStringLiteral(R"(\b(19|20)\d{2}\b)"));
    static const QRegularExpression tags(QStringLiteral(R"(\b(hd|fhd|4k|uhd|sd|cam|ts|1080p|720p|h265|ar|en|sub|dub)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString key = title.toLower();
    key.remove(years);
    key.remove(tags);
    key.removeIf([](QChar c) {
        const char16_t code = c.unicode();
        const bool ascii = (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9');
        // Besides ASCII letters and digits, the characters U+0600 to U+06FF stay, so Arabic titles
        // keep a key of their own.
        return !ascii && !(code >= 0x0600 && code <= 0x06FF);
    });
    return key.trimmed();
}

std::optional<QString> TmdbGenresService::genresForTitle(const QString &title) const
{
    return snapshot().genresOf(title);
}

GenreLookup TmdbGenresService::snapshot() const
{
    // During a reload m_map still holds the old entries, and the flag keeps them out of lookups.
    return m_loaded ? GenreLookup(m_map) : GenreLookup();
}

QCoro::Task<> TmdbGenresService::reloadGenres()
{
    // Lowering the flag first makes a later successful load count as a change, so loadedChanged is
    // emitted again even when the file is the same.
    setLoaded(false);
    co_await refreshGenres();
}

QCoro::Task<> TmdbGenresService::refreshGenres()
{
    // With the setting off the map is emptied, and neither the network nor the file is touched.
    if (!m_services.enabled || !m_services.enabled->enableAdvancedTmdbGenres()) {
        setMap({});
        co_return;
    }
    // With no stored version the number is 0, so any positive announced version counts as newer.
    const qint64 local = m_services.preferences.getInt(QString::fromLatin1(versionKey)).value_or(0);
    QUrl url = m_services.client.backend().baseUrl();
    // The path is appended to the base address's own, so a base path of /app gives
    // /app/api/tmdb/genres-version.
    url.setPath(url.path() + QStringLiteral("/api/tmdb/genres-version"));
    const QString address = url.toString();
    // Named locals, not temporaries, in awaited expressions: GCC 12 destroys those twice.
    const QVariantMap query;
    const Result<ApiResponse> response = co_await m_services.client.get(address, query);
    const QString file = genresFile();
    if (!response) {
        Log::warning(lcVod(), genresLogTag + QStringLiteral("version check failed: ") + response.error());
        // Without an answer from the backend the file already on disk is still used.
        co_await loadGenresFile(file);
        co_return;
    }
    const QJsonObject record = response.value().json.toObject();
    if (response.value().statusCode != 200 || record.value(QLatin1String("success")) != QJsonValue(true))
        co_return;
    const QJsonValue modified = record.value(QLatin1String("last_modified"));
    const QJsonValue link = record.value(QLatin1String("download_url"));
    if (!modified.isDouble() || !link.isString()) {
        Log::warning(lcVod(), genresLogTag + QStringLiteral("version record without last_modified or download_url"));
        co_await loadGenresFile(file);
        co_return;
    }
    const qint64 remote = modified.toInteger();
    // A stored 5 against an announced 7 leads to a download. With equal numbers it happens only if
    // the file has gone missing.
    if (local < remote || !QFile::exists(file)) {
        const QString fileAddress = link.toString();
        // The version is stored only after the new file is in place. A failed download keeps the
        // old number, so the next refresh tries again.
        if (co_await download(fileAddress))
            m_services.preferences.setInt(QString::fromLatin1(versionKey), remote);
    }
    // Reads whatever file is there now: the new one, or the earlier one if the download failed.
    co_await loadGenresFile(file);
}

// The address is taken by value so that it lives in the coroutine's frame across the awaits.
QCoro::Task<bool> TmdbGenresService::download(QString url)
{
    if (!acceptableFileUrl(QUrl(url))) {
        Log::warning(lcVod(), genresLogTag + QStringLiteral("refused genre file address: ") + url);
        co_return false;
    }
    const QVariantMap query;
    // The client is given a limit of 8 * 1024 * 1024 = 8,388,608 bytes for the body.
    const Result<ApiResponse> response = co_await m_services.client.get(url, query, ApiBody::raw, maxFileBytes);
    if (!response || response.value().statusCode != 200) {
        Log::warning(lcVod(), genresLogTag + QStringLiteral("genre file download failed: ")
                                  + (response ? QStringLiteral("status %1").arg(response.value().statusCode) : response.error()));
        co_return false;
    }
    const QByteArray body = response.value().body;
    // The parse serves here only as a check: its map is dropped, the received bytes are written
    // unchanged, and loadGenresFile parses them again from disk.
    QFuture<GenreMap> decoding = decodeOffThread(body);
    const GenreMap decoded = co_await decoding;
    if (!decoded) {
        Log::warning(lcVod(), genresLogTag + QStringLiteral("genre file is not a JSON object; the stored one stays"));
        co_return false;
    }
    // Written beside the old file and renamed over it, so a crash never leaves half a file.
    QDir().mkpath(m_services.directory);
    QSaveFile save(genresFile());
    // The order matters: the old file is replaced only by commit, which is not reached when
    // opening fails or fewer bytes than the body were written.
    if (!save.open(QIODevice::WriteOnly) || save.write(body) != body.size() || !save.commit()) {
        Log::warning(lcVod(), genresLogTag + QStringLiteral("could not write the genre file: ") + save.errorString());
        co_return false;
    }
    co_return true;
}

QCoro::Task<> TmdbGenresService::loadGenresFile(QString path)
{
    QFile file(path);
    if (!file.exists())
        co_return;
    if (!file.open(QIODevice::ReadOnly)) {
        Log::warning(lcVod(), genresLogTag + QStringLiteral("could not read the genre file: ") + file.errorString());
        co_return;
    }
    // The file is read here; only the parsing moves to the worker.
    QFuture<GenreMap> decoding = decodeOffThread(file.readAll());
    const GenreMap decoded = co_await decoding;
    if (!decoded) {
        Log::warning(lcVod(), genresLogTag + QStringLiteral("the genre file is not a JSON object"));
        co_return;
    }
    // The map is set before the flag, so whoever reacts to loadedChanged already finds the new
    // entries. If the flag was up already, the map changes without a signal.
    setMap(*decoded);
    setLoaded(true);
}

void TmdbGenresService::setMap(QHash<QString, QString> map)
{
    m_map = std::move(map);
}

void TmdbGenresService::setLoaded(bool loaded)
{
    if (m_loaded == loaded)
        return;
    m_loaded = loaded;
    Q_EMIT loadedChanged();
}

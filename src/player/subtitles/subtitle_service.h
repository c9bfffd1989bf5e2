#pragma once

#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"
#include "player/subtitles/online_subtitle_source.h"
#include "player/subtitles/opensubtitles_credential_store.h"
#include "player/subtitles/subtitle_file_store.h"
#include "player/subtitles/subtitle_http.h"
#include "player/subtitles/subtitle_search_result.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

/** @brief The four subtitle hosts; only tests point them elsewhere. */
struct SubtitleHosts
{
    QUrl openSubtitlesApi{QStringLiteral("https://api.opensubtitles.com")};
    QUrl openSubtitlesWeb{QStringLiteral("https://www.opensubtitles.org")};
    QUrl ytsSite{QStringLiteral("https://yts-subs.com")};
    QUrl ytsDownload{QStringLiteral("https://yts-subs.com")};
};

/** @brief The complete OpenSubtitles account, or nothing. */
struct OpenSubtitlesAccount
{
    QString apiKey;
    QString username;
    QString password;
};

/** @brief The longest each kind of request may take, whole. */
struct SubtitleTimeouts
{
    /** @brief Searches, the site's pages and the login. */
    std::chrono::milliseconds search{std::chrono::seconds(15)};
    std::chrono::milliseconds downloadRequest{std::chrono::seconds(20)};
    /** @brief A subtitle file or its ZIP. */
    std::chrono::milliseconds file{std::chrono::seconds(30)};
};

/** @brief Where the service reaches, reads, saves, and what time it is. */
struct SubtitleServiceOptions
{
    SubtitleHosts hosts{};
    SubtitleTimeouts timeouts{};
    OpenSubtitlesCredentialStore credentials{};
    SubtitleFileStore files{};
    std::function<QDateTime()> now{&QDateTime::currentDateTimeUtc};
};

/**
 * @brief Finds subtitles for a title (the OpenSubtitles API with the user's account, else the YTS
 * site) and fetches one as a file. Nothing throws out of it: failures are logged and, where the user
 * must know, shown through showMessage. The login token lives in memory only. UI thread only.
 */
class SubtitleService : public QObject, public OnlineSubtitleSource
{
    Q_OBJECT

public:
    using Options = SubtitleServiceOptions;

    /** @brief Every request goes through @p client, which must outlive the service. */
    explicit SubtitleService(ApiClient &client, Options options = {}, QObject *parent = nullptr);

    /** @brief Best rated first; empty when nothing was found. */
    QCoro::Task<QList<SubtitleSearchResult>> search(QString language, QString query);
    /** @brief The path of the saved .srt or .vtt file, or nothing. */
    QCoro::Task<std::optional<QString>> downloadSubtitle(std::optional<QString> downloadUrl, QString fileId,
                                                         QString fileName) override;
    /** @brief For QML: search answered as a list of maps (SubtitleSearchResult::toVariantMap). */
    Q_INVOKABLE QCoro::QmlTask searchForQml(const QString &language, const QString &query);

    /** @brief The results that hold at least half of the query's words of 3 or more characters. */
    static QList<SubtitleSearchResult> filterRelevant(const QList<SubtitleSearchResult> &results, const QString &query);
    /** @brief Sub-site language name of a code; "Arabic" for an unknown one. */
    static QString ytsLanguageName(const QString &code);

    static constexpr qint64 maxFileBytes = 10 * 1024 * 1024;
    static constexpr qint64 maxPageBytes = 2 * 1024 * 1024;
    static constexpr int maxYtsResults = 15;

Q_SIGNALS:
    void showMessage(const UiMessage &message);

private:
    QCoro::Task<std::optional<OpenSubtitlesAccount>> readAccount() const;
    QCoro::Task<Result<QList<SubtitleSearchResult>>> searchOpenSubtitles(QString apiKey, QString language, QString query);
    /** @brief A page of the YTS site; none unless it answered 200 (a transport error is logged). */
    QCoro::Task<std::optional<QString>> fetchYtsPage(SubtitleRequest request);
    QCoro::Task<QList<SubtitleSearchResult>> searchYtsSubs(QString language, QString query);
    QCoro::Task<std::optional<QString>> downloadViaOpenSubtitlesApi(OpenSubtitlesAccount account, QString fileId, QString fileName);
    QCoro::Task<std::optional<QString>> authToken(OpenSubtitlesAccount account);
    QCoro::Task<bool> login(OpenSubtitlesAccount account);
    QCoro::Task<std::optional<QString>> downloadFromUrl(QString fileName, QString fileId, QUrl url);
    QCoro::Task<std::optional<QString>> downloadFromYts(std::optional<QString> downloadUrl, QString fileId, QString fileName);
    QCoro::Task<std::optional<QString>> downloadFromAlternativePage(QString fileId, QString fileName);
    /** @brief Unpacks a ZIP body or keeps the body as it is, and saves it. */
    std::optional<QString> saveBody(const QString &fileName, const QString &fileId, const QByteArray &body, const QString &errorPrefix);

    QUrl apiUrl(const QString &path) const;
    QUrl ytsZipUrl(const QString &fileId) const;

    Options m_options;
    SubtitleHttp m_http;
    std::optional<QString> m_cachedToken;
    std::optional<QDateTime> m_tokenExpiry;
};

ZELTO_QML_SINGLETON(SubtitleService)

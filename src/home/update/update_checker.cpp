/*
 * Asks the backend whether a newer release exists and offers it to the user through the prompt. An
 * offer needs a successful answer, a higher version and a non-empty Windows link; otherwise the
 * check ends without a dialog. The prompt passes the offer on as a signal and later opens the
 * chosen link.
 */
#include "update_checker.h"

#include "home/home_log.h"

#include <QDesktopServices>
#include <QUrl>

using namespace std::chrono_literals;

namespace {
// A missing or non-numeric part counts as 0, so "2.1" equals "2.1.0" and the last part of
// "1.2.3-beta" is 0.
int versionPart(const QStringList &parts, int index)
{
    bool ok = false;
    const int value = parts.value(index).toInt(&ok);
    return ok ? value : 0;
}

QStringList versionParts(QString version)
{
    // Build metadata never makes a release newer.
    version.truncate(version.indexOf(QLatin1Char('+')) < 0 ? version.size() : version.indexOf(QLatin1Char('+')));
    return version.split(QLatin1Char('.'));
}
} // namespace

UpdateChecker::UpdateChecker(BackendConfig backend, QString currentVersion, UpdatePrompt &prompt)
    : m_client(std::move(backend), {10s, 10s}), m_currentVersion(std::move(currentVersion)), m_prompt(prompt)
{
}

// The first differing part decides, compared as numbers: "1.10.0" is newer than "1.9.3" because 10
// > 9. Equal versions are not newer, and parts after the third are ignored.
bool UpdateChecker::isNewerVersion(const QString &latest, const QString &current)
{
    const QStringList latestParts = versionParts(latest);
    const QStringList currentParts = versionParts(current);
    for (int index = 0; index < 3; ++index) {
        const int mine = versionPart(currentParts, index);
        const int theirs = versionPart(latestParts, index);
        if (mine != theirs)
            return mine < theirs;
    }
    return false;
}

std::optional<QString> UpdateChecker::windowsDownloadLink(const QJsonObject &links)
{
    const QJsonValue link = links.value(QStringLiteral("windows"));
    if (link.isUndefined() || link.isNull())
        return std::nullopt;
    // A value that is not a string is converted: a number becomes its digits, while an object
    // becomes empty text, which the caller rejects.
    return link.isString() ? link.toString() : link.toVariant().toString();
}

QCoro::Task<> UpdateChecker::checkForUpdate()
{
    QUrl url = m_client.backend().baseUrl();
    // setPath replaces the whole path, so the base path is put in front to keep any prefix the
    // backend address has.
    url.setPath(url.path() + QStringLiteral("/api/player/check-update"));
    QVariantMap query;
    query.insert(QStringLiteral("current_version"), m_currentVersion);
    const Result<ApiResponse> response = co_await m_client.get(url.toString(), query);
    if (!response) {
        Log::warning(lcHome(), QStringLiteral("Error checking for updates: ") + response.error());
        co_return;
    }
    const QJsonObject answer = response.value().json.toObject();
    // The comparison is strict about type: the text "true" or the number 1 does not count as
    // success.
    if (response.value().statusCode != 200 || answer.value(QStringLiteral("success")) != QJsonValue(true))
        co_return;
    const QString latest = answer.value(QStringLiteral("latest_version")).toString();
    // A missing version is empty text, which compares as 0.0.0 and so leads to no offer.
    if (!isNewerVersion(latest, m_currentVersion))
        co_return;
    const bool forced = answer.value(QStringLiteral("is_force_update")) == QJsonValue(true);
    const QString notes = answer.value(QStringLiteral("release_notes")).toString();
    const std::optional<QString> link = windowsDownloadLink(answer.value(QStringLiteral("download_links")).toObject());
    if (link && !link->isEmpty())
        m_prompt.showUpdateDialog(*link, forced, latest, notes);
}

void UpdatePrompt::showUpdateDialog(const QString &downloadLink, bool forced, const QString &latestVersion,
                                    const QString &releaseNotes)
{
    Q_EMIT updateOffered(downloadLink, forced, latestVersion, releaseNotes);
}

bool UpdatePrompt::openDownloadLink(const QString &downloadLink)
{
    // Only a secure web address goes to the browser: the link comes from the network.
    const QUrl url(downloadLink, QUrl::StrictMode);
    // The checks run left to right, so the browser is asked only when all of them pass. Its own
    // refusal ends in the same error message as a rejected link.
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() && QDesktopServices::openUrl(url))
        return true;
    Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Could not open the link.")));
    return false;
}

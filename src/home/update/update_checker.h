#pragma once

#include "core/navigation/ui_message.h"
#include "core/net/api_client.h"
#include "core/qml/qml_singleton.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

/**
 * @brief One check of the backend service for a newer Windows build; a fresh checker per check.
 * A newer version with a download link is offered through UpdatePrompt.
 */
class UpdatePrompt;

class UpdateChecker
{
public:
    UpdateChecker(BackendConfig backend, QString currentVersion, UpdatePrompt &prompt);

    QCoro::Task<> checkForUpdate();

    /** @brief The first three dot-separated parts compared as numbers; a "+build" suffix is ignored. */
    static bool isNewerVersion(const QString &latest, const QString &current);
    static std::optional<QString> windowsDownloadLink(const QJsonObject &links);

private:
    ApiClient m_client;
    QString m_currentVersion;
    UpdatePrompt &m_prompt;
};

/** @brief Hands an offered update to the interface, which shows the dialog. UI thread only. */
class UpdatePrompt : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void showUpdateDialog(const QString &downloadLink, bool forced, const QString &latestVersion, const QString &releaseNotes);

    /** @brief The dialog's "Update Now": opens an https link in the browser, else says it could not. */
    Q_INVOKABLE bool openDownloadLink(const QString &downloadLink);

Q_SIGNALS:
    void updateOffered(const QString &downloadLink, bool forced, const QString &latestVersion, const QString &releaseNotes);
    /** @brief For the snackbar of the application root. */
    void showMessage(const UiMessage &message);
};

ZELTO_QML_SINGLETON(UpdatePrompt)

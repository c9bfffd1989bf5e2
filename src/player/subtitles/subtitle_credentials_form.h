#pragma once

#include "core/qml/qml_singleton.h"
#include "player/subtitles/opensubtitles_credential_store.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

/**
 * @brief What SubtitleCredentialsScreen does with the store: load the three values, save them (the
 * API key and the user name trimmed, the password as typed) and clear them. UI thread only.
 */
class SubtitleCredentialsForm : public QObject
{
    Q_OBJECT

public:
    explicit SubtitleCredentialsForm(OpenSubtitlesCredentialStore store = {}, QObject *parent = nullptr);

    // Each operation answers through its signal with the ticket it returned, so a screen closed
    // meanwhile (or another one) is never called back.
    /** @brief Answers loaded: {apiKey, username, password}, absent ones empty; a store failure is logged and answers {}. */
    Q_INVOKABLE int loadCredentials();
    /** @brief Answers saved: an empty text on success, else the store's error. */
    Q_INVOKABLE int save(const QString &apiKey, const QString &username, const QString &password);
    /** @brief Answers cleared: an empty text on success, else the store's error. */
    Q_INVOKABLE int clearAll();
    /** @brief The OpenSubtitles page where API consumers get their key. */
    Q_INVOKABLE static QUrl providerPage();

Q_SIGNALS:
    void loaded(int ticket, const QVariantMap &values);
    void saved(int ticket, const QString &error);
    void cleared(int ticket, const QString &error);

private:
    QCoro::Task<> load(int ticket);
    QCoro::Task<> saveAll(int ticket, QString apiKey, QString username, QString password);
    QCoro::Task<> clear(int ticket);

    OpenSubtitlesCredentialStore m_store;
    int m_lastTicket{0};
};

ZELTO_QML_SINGLETON(SubtitleCredentialsForm)

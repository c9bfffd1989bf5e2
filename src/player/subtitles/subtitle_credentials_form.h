#pragma once

#include "core/qml/qml_singleton.h"
#include "player/subtitles/opensubtitles_credential_store.h"

#include <QCoroQmlTask>
#include <QObject>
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

    /** @brief Answers {apiKey, username, password}, absent ones empty; a store failure is logged and answers {}. */
    Q_INVOKABLE QCoro::QmlTask loadCredentials();
    /** @brief Answers an empty text on success, else the store's error. */
    Q_INVOKABLE QCoro::QmlTask save(const QString &apiKey, const QString &username, const QString &password);
    /** @brief Answers an empty text on success, else the store's error. */
    Q_INVOKABLE QCoro::QmlTask clearAll();
    /** @brief The OpenSubtitles page where API consumers get their key. */
    Q_INVOKABLE static QUrl providerPage();

private:
    QCoro::Task<QVariantMap> load() const;
    QCoro::Task<QString> saveAll(QString apiKey, QString username, QString password) const;
    QCoro::Task<QString> clear() const;

    OpenSubtitlesCredentialStore m_store;
};

ZELTO_QML_SINGLETON(SubtitleCredentialsForm)

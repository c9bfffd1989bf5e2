#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

/**
 * @brief The network access of the QML engine, with a disk cache under the cache folder, so
 * posters and logos load once and then come from the disk. Called from the engine's loader threads.
 */
class CachedNetworkAccessFactory : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 maximumCacheBytes = qint64(200) * 1024 * 1024;

    explicit CachedNetworkAccessFactory(QString directory = defaultDirectory());

    QNetworkAccessManager *create(QObject *parent) override;

    /** @brief "images" in the application's cache folder. */
    static QString defaultDirectory();

private:
    const QString m_directory;
};

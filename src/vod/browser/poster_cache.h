#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

/**
 * @brief Gives the QML engine's network access a disk cache, so posters come from disk after the
 * first download. Each loader thread gets a manager of its own over the one cache folder.
 */
class PosterCache : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 maximumBytes = 200LL * 1024 * 1024;

    /** @p directory defaults to "posters" under the application's cache location. */
    explicit PosterCache(QString directory = defaultDirectory());

    QNetworkAccessManager *create(QObject *parent) override;

    const QString &directory() const { return m_directory; }
    static QString defaultDirectory();

private:
    QString m_directory;
};

#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

/**
 * @brief The network access of QML images with a disk cache, so channel logos are fetched once and
 * not again on every visit or scroll. QML calls create() on its loader threads; each manager gets
 * its own cache object over the one folder, as QNetworkDiskCache allows.
 */
class LogoDiskCache : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 maximumBytes = 64 * 1024 * 1024;

    explicit LogoDiskCache(QString directory = defaultDirectory());

    QNetworkAccessManager *create(QObject *parent) override;

    /** @brief "images" in the application's cache folder. */
    static QString defaultDirectory();

private:
    QString m_directory;
};

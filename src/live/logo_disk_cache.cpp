/*
 * Builds network managers for QML images, each with its own disk cache of at most 64 MiB.
 */
#include "live/logo_disk_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

LogoDiskCache::LogoDiskCache(QString directory) : m_directory(std::move(directory)) {}

QNetworkAccessManager *LogoDiskCache::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_directory);
    cache->setMaximumCacheSize(maximumBytes);
    // The manager takes ownership of the cache, so nothing else has to delete it.
    manager->setCache(cache);
    return manager;
}

QString LogoDiskCache::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

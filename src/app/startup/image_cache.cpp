/*
 * Creates network managers that share one disk cache folder and size limit. Each create() call
 * makes a new manager with its own cache object.
 */
#include "image_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

CachedNetworkAccessFactory::CachedNetworkAccessFactory(QString directory) : m_directory(std::move(directory)) {}

QNetworkAccessManager *CachedNetworkAccessFactory::create(QObject *parent)
{
    auto *network = new QNetworkAccessManager(parent);
    // The manager is the cache's parent, so deleting the manager also frees the cache.
    auto *cache = new QNetworkDiskCache(network);
    cache->setCacheDirectory(m_directory);
    cache->setMaximumCacheSize(maximumCacheBytes);
    network->setCache(cache);
    return network;
}

QString CachedNetworkAccessFactory::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

#include "vod/browser/poster_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace {
// Posters rarely change at the same address: a stored copy is used without asking the server again.
class CachePreferringManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *body) override
    {
        QNetworkRequest preferring(request);
        if (operation == GetOperation)
            preferring.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        return QNetworkAccessManager::createRequest(operation, preferring, body);
    }
};
} // namespace

PosterCache::PosterCache(QString directory) : m_directory(std::move(directory)) {}

QString PosterCache::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/posters");
}

// Called on the engine's loader threads; everything it makes belongs to the caller's thread.
QNetworkAccessManager *PosterCache::create(QObject *parent)
{
    auto *manager = new CachePreferringManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_directory);
    cache->setMaximumCacheSize(maximumBytes);
    manager->setCache(cache);
    manager->setTransferTimeout(20000);
    return manager;
}

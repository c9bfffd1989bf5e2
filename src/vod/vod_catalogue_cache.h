#pragma once

#include "vod/vod_item_list.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

class Box;

/**
 * @brief The "All" movie and series lists of each account, kept in the catalogue's box file and
 * read and written on a worker thread of its own, through a connection of its own: a list of
 * 100,000 titles is encoded, stored, read and decoded without stopping the interface. The stored
 * form is the box's usual one (a CBOR list of compact item maps), so either side reads what the
 * other wrote. Jobs run one at a time, in the order asked. Ask from one thread.
 */
class VodCatalogueCache
{
public:
    /** @brief @p filePath is the box file; it is opened by the first job. */
    VodCatalogueCache(QString boxName, QString filePath);
    /** @brief Waits for the jobs asked, so that a write asked last is not lost. */
    ~VodCatalogueCache();
    VodCatalogueCache(const VodCatalogueCache &) = delete;
    VodCatalogueCache &operator=(const VodCatalogueCache &) = delete;

    /** @brief A read in two steps, so that a long list shows before all of it is decoded. */
    struct Reading
    {
        /** @brief The list's first rows (a shorter list whole); none when there is no readable list. */
        QFuture<std::optional<VodItemList>> head;
        /** @brief The account's stored list of that kind; none when there is none or it cannot be read. */
        QFuture<std::optional<VodItemList>> whole;
    };
    /** @brief Reads the account's stored list of that kind; its first @p headSize rows come first. */
    Reading read(qint64 account, bool isMovie, qsizetype headSize);
    /** @brief Stores the list in place of the last; an empty list removes the entry. */
    QFuture<bool> write(qint64 account, bool isMovie, VodItemList items);

    static QString key(qint64 account, bool isMovie);
    /** @brief The stored form of a list. */
    static QByteArray encode(const VodItemList &items);
    /** @brief A stored list read back; none when the value is not a readable list. Elements that are
     *  not maps are left out. @p onHead, when given, is called once the first @p headSize items are read. */
    static std::optional<VodItemList> decode(const QByteArray &cbor, bool isMovie, qsizetype headSize = 0,
                                             const std::function<void(const VodItemList &)> &onHead = {});

private:
    /** @brief The worker's connection, opened on first use; null when it cannot open. */
    Box *box();

    QString m_boxName;
    QString m_filePath;
    std::unique_ptr<Box> m_box;
    bool m_openTried{false};
    QThreadPool m_worker;
};

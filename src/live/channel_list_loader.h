#pragma once

#include "core/async/alive_flag.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class ChannelZapper;
class LiveAccount;
class LiveCatalogue;
class LiveCategoryLocks;
class LiveSelection;
class LoadActivity;
class ShownChannelList;

/**
 * @brief Opens a sidebar entry: loads its channels and shows them, unless another entry was opened
 * or the account changed meanwhile. UI thread only.
 */
class ChannelListLoader : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        LiveAccount &account;
        LoadActivity &activity;
        const LiveCategoryLocks &locks;
        LiveCatalogue &catalogue;
        ShownChannelList &shown;
        ChannelZapper &zapper;
        LiveSelection &selection;
    };

    static constexpr auto noChannelsMessage = "No channels found or connection timed out";

    explicit ChannelListLoader(Parts parts, QObject *parent = nullptr);

    QCoro::Task<> openAll();
    /** @brief A locked category is not opened: categoryLocked follows. */
    QCoro::Task<> openCategory(QString categoryId, bool forceRefresh);
    /** @brief Favourites or recents; a failure shows @p failurePrefix and the error. */
    QCoro::Task<> openIds(QStringList ids, QString failurePrefix);

Q_SIGNALS:
    void categoryLocked(const QString &categoryId);

private:
    Parts m_parts;
    std::optional<QString> m_inFlightCategoryId;
    AliveFlag m_alive;
};

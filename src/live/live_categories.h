#pragma once

#include "core/async/alive_flag.h"
#include "core/result.h"
#include "live/live_account.h"
#include "live/live_category_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>

class CategoryRules;
class LivePlaylist;
class Preferences;
class SecureStorageService;
class XtreamApiService;
struct Category;

/**
 * @brief The sidebar's categories of the account without the hidden ones: the panel's (its stored
 * copy first) or the playlist's groups. UI thread only.
 */
class LiveCategories : public QObject
{
    Q_OBJECT

public:
    struct Sources
    {
        XtreamApiService &xtream;
        const SecureStorageService &secure;
        Preferences &preferences;
        /** @brief None: nothing is hidden. */
        const CategoryRules *rules;
        LivePlaylist &playlist;
    };

    LiveCategories(Sources sources, const LiveAccount &account, QObject *parent = nullptr);

    /** @brief Loads the categories into the model; fails with the panel's error. */
    QCoro::Task<Result<void>> load(LoadTicket ticket);
    /** @brief Shows every group of the playlist already taken, as the free-content account does at start. */
    void showPlaylistGroups();
    void clear() { m_model.setCategories({}); }

    LiveCategoryModel &model() { return m_model; }
    const QList<LiveCategory> &categories() const { return m_model.categories(); }

private:
    QCoro::Task<Result<void>> loadFromPanel(LoadTicket ticket);
    /** @brief Shows @p categories without the hidden ones, unless the account changed meanwhile. */
    QCoro::Task<bool> showVisible(QList<Category> categories, LoadTicket ticket);
    QCoro::Task<QStringList> readHiddenIds() const;

    Sources m_sources;
    const LiveAccount &m_account;
    LiveCategoryModel m_model{this};
    AliveFlag m_alive;
};

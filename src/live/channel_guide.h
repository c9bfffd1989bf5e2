#pragma once

#include "accounts/models/epg_entry.h"
#include "accounts/models/live_channel.h"
#include "core/async/alive_flag.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>

class ChannelZapper;
class LiveAccount;
class XtreamApiService;

/** @brief The programme guide of the channel that plays; one request at a time. UI thread only. */
class ChannelGuide : public QObject
{
    Q_OBJECT

public:
    ChannelGuide(XtreamApiService &xtream, const LiveAccount &account, const ChannelZapper &zapper,
                 QObject *parent = nullptr);

    /** @brief Asked while a request runs, the guide of the channel then playing is loaded after it. */
    QCoro::Task<> load(LiveChannel channel);
    void clear() { setEntries({}); }

    const QList<EpgEntry> &entries() const { return m_entries; }
    /** @brief title, description, start and end of each programme. */
    QVariantList entriesList() const;
    bool isLoading() const { return m_loading; }

Q_SIGNALS:
    void entriesChanged();
    void loadingChanged();
    /** @brief The guide of the channel that plays could not be loaded. */
    void failed(const QString &error);

private:
    void setEntries(QList<EpgEntry> entries);
    void setLoading(bool loading);

    XtreamApiService &m_xtream;
    const LiveAccount &m_account;
    const ChannelZapper &m_zapper;
    QList<EpgEntry> m_entries;
    bool m_loading{false};
    /** @brief A request was dropped while another ran. */
    bool m_wanted{false};
    AliveFlag m_alive;
};

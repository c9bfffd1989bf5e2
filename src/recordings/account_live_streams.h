#pragma once

#include "recordings/live_stream_sources.h"

class BoxStore;
class Preferences;
class SecureStorageService;

/** @brief Live addresses from the stored Xtream accounts; each store must outlive it. */
class AccountLiveStreams : public LiveStreamSources
{
public:
    AccountLiveStreams(const SecureStorageService &secure, Preferences &preferences, const BoxStore &boxes);

    /** @brief Channel @p streamId of the signed-in account; only an Xtream account has one. */
    QCoro::Task<Result<LiveStreamSource>> sourceOf(qint64 streamId) override;
    /** @brief The address from the source's own account, never another one's; fails when that account is
     * gone. */
    Result<QString> addressOf(const LiveStreamSource &source) const override;

private:
    const SecureStorageService &m_secure;
    Preferences &m_preferences;
    const BoxStore &m_boxes;
};

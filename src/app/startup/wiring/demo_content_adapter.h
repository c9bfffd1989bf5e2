#pragma once

#include "app/accounts/demo_content_reload.h"

class LiveChannelsController;
class VodController;

/** @brief Demo mode's reload through the catalogue and live TV; a controller that did not start is skipped. */
class DemoContentAdapter final : public DemoContentReload
{
public:
    DemoContentAdapter(VodController *vod, LiveChannelsController *live) : m_vod(vod), m_live(live) {}

    QCoro::Task<> reloadCatalogue() override;
    QCoro::Task<> reloadLive() override;

private:
    VodController *m_vod{nullptr};
    LiveChannelsController *m_live{nullptr};
};

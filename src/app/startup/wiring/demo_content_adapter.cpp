/*
 * Passes demo mode's two reload requests to the catalogue and live controllers, each awaited until
 * its refresh ends.
 */
#include "demo_content_adapter.h"

#include "live/live_channels_controller.h"
#include "vod/vod_controller.h"

QCoro::Task<> DemoContentAdapter::reloadCatalogue()
{
    if (m_vod)
        co_await m_vod->refreshAllData();
}

QCoro::Task<> DemoContentAdapter::reloadLive()
{
    if (m_live)
        co_await m_live->refreshAllData();
}

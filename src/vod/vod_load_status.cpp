/*
 * Counts overlapping loads, so that paired begin and end calls signal only when the first starts
 * and the last ends.
 */
#include "vod/vod_load_status.h"

void VodLoadStatus::beginLoad()
{
    if (++m_loads == 1)
        Q_EMIT isLoadingChanged();
}

void VodLoadStatus::endLoad()
{
    if (--m_loads > 0)
        return;
    Q_EMIT isLoadingChanged();
}

void VodLoadStatus::setError(const QString &error)
{
    m_errorMessage = error;
    Q_EMIT errorMessageChanged();
}

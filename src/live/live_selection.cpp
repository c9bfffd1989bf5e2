/*
 * Stores what the live page shows; each setter ignores an equal value and signals only after
 * storing.
 */
#include "live/live_selection.h"

void LiveSelection::setErrorMessage(const QString &message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void LiveSelection::setCategoryId(std::optional<QString> id)
{
    // An unset id and an empty string differ, so changing between them signals.
    if (id == m_categoryId)
        return;
    m_categoryId = std::move(id);
    Q_EMIT categoryIdChanged();
}

void LiveSelection::setCategoryIndex(int index)
{
    if (index == m_categoryIndex)
        return;
    m_categoryIndex = index;
    Q_EMIT categoryIndexChanged();
}

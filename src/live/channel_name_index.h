#pragma once

#include "live/channel_view.h"

#include <QList>
#include <QString>
#include <QStringView>

/**
 * @brief The case-folded names of a view's channels in one text, so a search keystroke is one scan
 * of that text instead of decoding every name again. Built on any thread; a plain value.
 */
class ChannelNameIndex
{
public:
    ChannelNameIndex() = default;
    static ChannelNameIndex of(const ChannelView &view);

    /** @brief The positions in the view whose name holds @p query, ignoring case, in order. */
    QList<qsizetype> positionsMatching(QStringView query) const;

private:
    QString m_text;
    /** @brief Where each name begins in m_text. */
    QList<qsizetype> m_starts;
};

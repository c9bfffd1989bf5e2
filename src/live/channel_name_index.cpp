/*
 * Joins the folded names of a view into one text and maps a hit in that text back to the position
 * of its name. The positions hold only for the view the index was built from, so a changed view
 * needs a new index.
 */
#include "live/channel_name_index.h"

#include <algorithm>

namespace {
// Between two names, so no match spans them.
constexpr QChar separator{u'\0'};
} // namespace

ChannelNameIndex ChannelNameIndex::of(const ChannelView &view)
{
    ChannelNameIndex index;
    index.m_starts.reserve(view.size());
    for (qsizetype position = 0; position < view.size(); ++position) {
        // Taken from the folded text, since folding can change a name's length.
        index.m_starts.append(index.m_text.size());
        index.m_text += view.name(position).toCaseFolded();
        index.m_text += separator;
    }
    return index;
}

QList<qsizetype> ChannelNameIndex::positionsMatching(QStringView query) const
{
    QList<qsizetype> positions;
    const QString folded = query.toString().toCaseFolded();
    if (folded.isEmpty() || folded.contains(separator))
        return positions;
    qsizetype from = 0;
    while ((from = m_text.indexOf(folded, from)) >= 0) {
        // With "News" and "Sport" the text starts names at 0 and 5. "port" is found at 6, no start
        // lies beyond it, so the position is 2 - 1 = 1.
        const auto next = std::upper_bound(m_starts.cbegin(), m_starts.cend(), from);
        positions.append(qsizetype(next - m_starts.cbegin()) - 1);
        if (next == m_starts.cend())
            break;
        // Jumping to the next name reports a name once even if it holds the query twice.
        from = *next;
    }
    return positions;
}

#include "accounts/playlists/playlist_entry_list.h"

#include "accounts/playlists/m3u_parser.h"

QString PlaylistEntryList::title(qsizetype index) const
{
    return m_rows.at(index).title.textOr(m_text, defaultTitle());
}

QString PlaylistEntryList::category(qsizetype index) const
{
    return m_rows.at(index).category.textOr(m_text, defaultCategory());
}

PlaylistEntry PlaylistEntryList::at(qsizetype index) const
{
    const Row &row = m_rows.at(index);
    PlaylistEntry entry;
    entry.id = row.key.text();
    entry.title = title(index);
    entry.streamUrl = row.streamUrl.textIn(m_text);
    entry.logo = row.logo.optionalTextIn(m_text);
    entry.category = category(index);
    entry.type = row.type;
    entry.description = row.description.optionalTextIn(m_text);
    entry.rawData = M3uParser::parseExtinfAttributes(row.entryLine.bytesIn(m_text));
    entry.userAgent = row.userAgent.optionalTextIn(m_text);
    entry.referrer = row.referrer.optionalTextIn(m_text);
    return entry;
}

#include "accounts/playlists/playlist_entry_list.h"

#include "accounts/playlists/m3u_parser.h"

namespace {
// defaultTitle() and defaultCategory() as the playlist's bytes, which the key hashes.
constexpr QByteArrayView defaultTitleBytes("Unknown");
constexpr QByteArrayView defaultCategoryBytes("M3U Playlist");
} // namespace

// The row keeps only the start, so the end is the next LF, or the end of the bytes for a last line
// without one. Trimming also removes the CR of a CRLF ending.
QByteArrayView PlaylistEntryList::entryLine(const Row &row) const
{
    const QByteArrayView rest = QByteArrayView(m_text).sliced(row.entryLineStart);
    const qsizetype end = rest.indexOf('\n');
    return (end < 0 ? rest : rest.first(end)).trimmed();
}

PlaylistEntryKey PlaylistEntryList::key(qsizetype index) const
{
    const Row &row = m_rows.at(index);
    return PlaylistEntryKey::ofUtf8(row.streamUrl.bytesIn(m_text), row.title.isAbsent() ? defaultTitleBytes : row.title.bytesIn(m_text),
                                    row.category.isAbsent() ? defaultCategoryBytes : row.category.bytesIn(m_text));
}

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
    entry.id = key(index).text();
    entry.title = title(index);
    entry.streamUrl = row.streamUrl.textIn(m_text);
    entry.logo = row.logo.optionalTextIn(m_text);
    entry.category = category(index);
    entry.type = row.type;
    entry.description = row.description.optionalTextIn(m_text);
    entry.rawData = M3uParser::parseExtinfAttributes(entryLine(row));
    entry.userAgent = row.userAgent.optionalTextIn(m_text);
    entry.referrer = row.referrer.optionalTextIn(m_text);
    return entry;
}

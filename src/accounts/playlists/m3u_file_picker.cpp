/*
 * Supplies the playlist dialog's filter and converts its picked URL to a path.
 */
#include "accounts/playlists/m3u_file_picker.h"

QStringList M3uFilePicker::nameFilters()
{
    return {QStringLiteral("M3U playlists (*.m3u *.m3u8)")};
}

QString M3uFilePicker::localPath(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

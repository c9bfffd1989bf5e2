/*
 * Supplies the name filters for picking videos and subtitles, and turns a picked URL into a local
 * path.
 */
#include "player/settings/picked_files.h"

QStringList PickedFiles::videoNameFilters()
{
    return {QStringLiteral("Video files (*.mp4 *.mkv *.avi *.mov *.flv *.wmv *.webm *.mpeg *.3gp *.ts *.m3u *.m3u8)")};
}

QStringList PickedFiles::subtitleNameFilters()
{
    return {QStringLiteral("Subtitles (*.srt *.vtt)")};
}

QString PickedFiles::localPath(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

pragma Singleton
import QtQuick

/*
    How the player and the detail pages reach the downloads, which belong to a feature above
    them: the application root fills in saveVideoDownload and mirrors the active downloads.
    Until then no download button is shown.
*/
QtObject {
    /** function(url, suggestedName); null while downloads are not offered. */
    property var saveVideoDownload: null
    /** The active downloads: objects with url, fileName, progress (0..1) and paused. */
    property var downloads: []
    readonly property bool available: saveVideoDownload !== null

    /** The active download of @p url, or null. */
    function downloadOf(url) {
        for (let i = 0; i < downloads.length; ++i) {
            if (downloads[i].url === url)
                return downloads[i]
        }
        return null
    }
}

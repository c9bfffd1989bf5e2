import QtQuick
import Zelto.Core
import Zelto.Recordings

/*
    The downloads' link to the application root: fills DownloadsHost, through which the player and
    the detail pages start downloads, and shows the downloads' dialogs, made on their first use so
    that the file dialog's module is not loaded on the way to the first frame.
*/
Item {
    id: host

    property var dialogs: null

    function ensureDialogs() {
        if (!dialogs) {
            const component = Qt.createComponent("DownloadDialogs.qml")
            if (component.status !== Component.Ready) {
                console.error("[DownloadHost] " + component.errorString())
                return null
            }
            dialogs = component.createObject(host)
        }
        return dialogs
    }

    Component.onCompleted: DownloadsHost.saveVideoDownload = function(url, suggestedName) {
        DownloadManager.saveVideoDownload(url, suggestedName)
    }
    Binding { target: DownloadsHost; property: "downloads"; value: DownloadManager.downloads }

    Connections {
        target: DownloadManager
        function onSavePathRequested(url, suggestedName) {
            const made = host.ensureDialogs()
            if (made)
                made.askSavePath(url, suggestedName)
        }
        function onProgressDialogRequested(url) {
            const made = host.ensureDialogs()
            if (made)
                made.showProgress(url)
        }
        function onDownloadEnded(url) {
            if (host.dialogs)
                host.dialogs.downloadEnded(url)
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import Zelto.Core
import Zelto.Recordings

/*
    The folder dialog that a new download asks for and the progress dialog of the download just
    started. DownloadHost makes them when a download first needs them.
*/
Item {
    id: dialogs

    function askSavePath(url, suggestedName) {
        saveDialog.url = url
        saveDialog.suggestedName = suggestedName
        saveDialog.fileName = DownloadManager.proposedFileName(suggestedName, url)
        Pickers.openFolder(saveDialog)
    }

    function showProgress(url) {
        if (progressDialog.visible)
            return
        progressDialog.url = url
        progressDialog.open()
    }

    // Only the dialog of the download that ended closes.
    function downloadEnded(url) {
        if (progressDialog.visible && progressDialog.url === url)
            progressDialog.close()
    }

    // Qt's own save dialog has no name field: the film keeps the proposed name, the user picks the
    // folder, and the title says so.
    FolderDialog {
        id: saveDialog
        objectName: "downloadSaveDialog"

        property string url
        property string suggestedName
        property string fileName

        title: Bidi.directed(qsTr("Save Video") + ": " + fileName + " - " + qsTr("choose its folder"))
        currentFolder: DownloadManager.defaultSaveFolder()
        onAccepted: DownloadManager.startDownload(url, suggestedName, DownloadManager.freePathIn(selectedFolder, fileName))
    }

    Dialog {
        id: progressDialog
        objectName: "downloadProgressDialog"

        property string url
        readonly property var info: {
            const list = DownloadManager.downloads
            for (let i = 0; i < list.length; ++i) {
                if (list[i].url === url)
                    return list[i]
            }
            return null
        }
        readonly property bool paused: info !== null && info.paused

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width - 2 * Theme.margin : 420)
        modal: true
        closePolicy: Popup.CloseOnEscape
        title: Bidi.directed(qsTr("Downloading..."))
        onOpened: hideButton.forceActiveFocus()

        DownloadProgressBar {
            width: parent.width
            progress: progressDialog.info ? progressDialog.info.progress : 0
            paused: progressDialog.paused
            greyWhenPaused: true
        }

        footer: DialogButtonBox {
            DialogActionButton {
                id: hideButton
                objectName: "downloadHideButton"
                text: Bidi.directed("Hide")
                flat: true
                onClicked: progressDialog.close()
            }
            DialogActionButton {
                objectName: "downloadPauseButton"
                text: Bidi.directed(progressDialog.paused ? qsTr("Resume") : qsTr("Pause"))
                flat: true
                onClicked: progressDialog.paused ? DownloadManager.resume(progressDialog.url)
                                                 : DownloadManager.pause(progressDialog.url)
            }
            DialogActionButton {
                objectName: "downloadCancelButton"
                text: Bidi.directed("Cancel")
                flat: true
                Material.foreground: Theme.danger
                onClicked: {
                    DownloadManager.cancel(progressDialog.url)
                    progressDialog.close()
                }
            }
        }
    }
}

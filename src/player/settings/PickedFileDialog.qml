import QtQuick
import QtQuick.Dialogs
import Zelto.Player

/*
    The open-file dialog of the player sheets: picked(path) with the local path of the chosen file
    (empty when it is not a local file), dismissed() when cancelled. It removes itself afterwards.
*/
FileDialog {
    signal picked(string path)
    signal dismissed()

    fileMode: FileDialog.OpenFile
    onAccepted: {
        picked(PickedFiles.localPath(selectedFile))
        destroy()
    }
    onRejected: {
        dismissed()
        destroy()
    }
}

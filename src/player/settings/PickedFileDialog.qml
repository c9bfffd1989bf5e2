import QtQuick
import QtQuick.Dialogs
import Zelto.Core
import Zelto.Player

/*
    The open-file dialog of the player sheets: picked(path) with the local path of the chosen file
    (empty when it is not a local file), dismissed() when cancelled. pick() opens it. It removes
    itself afterwards.
*/
FileDialog {
    id: dialog

    signal picked(string path)
    signal dismissed()

    /** Opens the dialog; one that cannot open shows the error @p failure and counts as cancelled. */
    function pick(failure) {
        if (Pickers.openFile(dialog, failure))
            return
        dismissed()
        destroy()
    }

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

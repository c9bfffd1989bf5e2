import QtQuick
import QtQuick.Dialogs
import Zelto.Accounts
import Zelto.Core

/*
    The open-file dialog of the register form, limited to .m3u and .m3u8 files. m3uFilePicked(path)
    comes with the local path of the chosen file; a cancelled dialog emits nothing. pick() opens it.
*/
FileDialog {
    id: m3uDialog

    signal m3uFilePicked(string path)

    /** Opens the dialog, or says that it cannot open. */
    function pick() { Pickers.openFile(m3uDialog) }

    fileMode: FileDialog.OpenFile
    nameFilters: M3uFilePicker.nameFilters()
    onAccepted: {
        const path = M3uFilePicker.localPath(selectedFile)
        if (path.length > 0)
            m3uFilePicked(path)
    }
}

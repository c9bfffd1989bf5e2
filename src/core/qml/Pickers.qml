pragma Singleton
import QtQuick
import Zelto.Core

/*
    Opens the file and folder dialogs of QtQuick.Dialogs, or tells the user that the picker could
    not open: where no native dialog is offered, Qt draws its own from QML files of its own, which
    need modules that a machine may lack.
*/
QtObject {
    /** Opens the file dialog @p dialog; when it cannot open, shows the error @p failure (by default that the file picker could not open). */
    function openFile(dialog, failure) {
        return open(dialog, failure || "The file picker could not open.")
    }

    /** Opens the folder dialog @p dialog; when it cannot open, says so. */
    function openFolder(dialog) {
        return open(dialog, "The folder picker could not open.")
    }

    // Qt draws its own dialogs with modules that the application does not load otherwise; where
    // one is missing, Qt 6.4 crashes opening a file dialog (a folder dialog stays hidden), so they
    // are looked for first.
    function open(dialog, failure) {
        if (drawable(dialog))
            dialog.open()
        if (dialog.visible)
            return true
        SnackbarService.show("Error", failure, SnackbarService.Kind.error)
        return false
    }

    function drawable(dialog) {
        try {
            Qt.createQmlObject("import QtQml\nimport Qt.labs.folderlistmodel\nimport QtQuick.Dialogs.quickimpl\nQtObject {}",
                               dialog, "pickerModules").destroy()
            return true
        } catch (error) {
            return false
        }
    }
}

pragma Singleton
import QtQuick

// Opens the player's settings sheets over the window of the screen that asks.
QtObject {
    /** Shows the Video Settings sheet for @p controller's engine; returns the sheet at once. */
    function showVideoSettings(context, controller) {
        const component = Qt.createComponent("VideoSettingsSheet.qml")
        if (component.status !== Component.Ready) {
            console.error("[PlayerSettings] " + component.errorString())
            return null
        }
        const sheet = component.createObject(context, { controller: controller })
        sheet.open()
        return sheet
    }
}

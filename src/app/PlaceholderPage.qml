import QtQuick
import QtQuick.Controls
import Zelto.Core

// Stands in for a screen that is not built yet, showing the route it was opened under.
Page {
    property string routeName
    property var routeArguments: ({})

    background: Rectangle { color: Theme.windowBackground }

    Label {
        anchors.centerIn: parent
        text: Bidi.directed(routeName)
        textFormat: Text.PlainText
        color: Theme.textMuted
        font.pixelSize: Theme.fontHeading
    }
}

import QtQuick
import QtQuick.Controls

// Stands in for a screen that is not built yet, showing the route it was opened under.
Page {
    property string routeName
    property var routeArguments: ({})

    background: Rectangle { color: "#0d0f14" }

    Label {
        anchors.centerIn: parent
        text: routeName
        textFormat: Text.PlainText
        color: "#9aa3b2"
        font.pixelSize: 20
    }
}

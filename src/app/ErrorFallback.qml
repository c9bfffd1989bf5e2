import QtQuick
import QtQuick.Controls

// Takes the place of a section whose component failed to load.
Rectangle {
    color: "#1a1c22"

    Column {
        anchors.centerIn: parent
        spacing: 8

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "\ue000" // Material "error"
            font.family: "Material Icons"
            font.pixelSize: 36
            color: "#FFC107"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "An error occurred while loading this section"
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 13
            horizontalAlignment: Text.AlignHCenter
        }
    }
}

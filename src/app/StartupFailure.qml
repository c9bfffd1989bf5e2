import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Says why start-up stopped, for a user who started the player from a desktop menu.
ApplicationWindow {
    id: window

    required property string message

    title: "Zelto Player"
    width: 560
    height: 240
    visible: true
    Material.theme: Material.Dark

    Column {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 20

        Label {
            objectName: "failureMessage"
            width: parent.width
            text: window.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        Button {
            id: closeButton
            objectName: "closeButton"
            anchors.right: parent.right
            text: qsTr("Close")
            focus: true
            onClicked: window.close()
            // OK on a remote or Return closes it as a click does, and a ring shows the focus.
            Keys.onReturnPressed: window.close()
            Keys.onEnterPressed: window.close()
            Rectangle {
                objectName: "closeFocusRing"
                anchors.fill: parent
                anchors.margins: -4
                radius: 6
                color: "transparent"
                border.width: 3
                border.color: closeButton.Material.accentColor
                visible: closeButton.activeFocus
            }
        }
    }
}

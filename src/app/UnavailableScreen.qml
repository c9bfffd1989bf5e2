import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Recordings

// Takes the place of a page whose controller did not start: it says so, and Back leaves it.
Page {
    id: screen
    objectName: "unavailableScreen"

    property string routeName
    property var routeArguments: ({})

    background: Rectangle { color: Theme.accountsBackground }

    Keys.onPressed: (event) => {
        if (KeyClassifier.isBackKey(event.key) && event.key !== Qt.Key_Backspace) {
            AppNavigator.pop()
            event.accepted = true
        }
    }

    Component.onCompleted: Qt.callLater(() => header.backButton.forceActiveFocus())

    header: ScreenHeaderBar {
        id: header
        banded: false
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.margin
        spacing: Theme.spacingSmall

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: Glyphs.alertCircle
            size: 36
            color: Theme.warning
        }
        Text {
            objectName: "unavailableMessage"
            width: parent.width
            text: Bidi.directed(qsTr("section_unavailable"))
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textMuted
            font.pixelSize: Theme.fontSubtitle
        }
    }
}

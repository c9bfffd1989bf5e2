import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// The current user's initial in an emerald circle; "U" without a name.
Rectangle {
    property int size: 26
    property int fontSize: 12

    width: size
    height: size
    radius: size / 2
    color: Theme.selection

    Label {
        anchors.centerIn: parent
        text: Bidi.directed(DashboardScreenState.userName.length > 0 ? DashboardScreenState.userName.charAt(0).toUpperCase() : "U")
        textFormat: Text.PlainText
        font.pixelSize: parent.fontSize
        font.bold: true
        color: Theme.text
    }
}

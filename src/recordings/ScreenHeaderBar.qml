import QtQuick
import QtQuick.Controls
import Zelto.Core

// A page's top bar: a back button that closes the page and the title.
Rectangle {
    id: bar

    property string title
    /** The faintly lighter band with a line under it; off, the bar is transparent. */
    property bool banded: true
    property alias backButton: back

    height: 60
    color: banded ? Theme.whiteAt(0.05) : "transparent"

    Rectangle {
        visible: bar.banded
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.whiteAt(0.1)
    }

    TVFocusable {
        id: back
        objectName: "headerBackButton"
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingSmall
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44
        onTapped: AppNavigator.pop()
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: FocusStyle.focusFillColor(back.hasFocus)
            border.width: 2
            border.color: back.hasFocus ? Theme.focus : "transparent"
        }
        Icon { anchors.centerIn: parent; codePoint: Glyphs.arrowLeft; size: 24; color: Theme.text }
    }

    Text {
        anchors.left: back.right
        anchors.leftMargin: Theme.spacing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: Bidi.directed(bar.title)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.text
        font.bold: true
        font.pixelSize: Theme.fontHeading
    }
}

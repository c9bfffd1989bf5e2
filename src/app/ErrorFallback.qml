import QtQuick
import QtQuick.Controls
import Zelto.Core

// Takes the place of a section whose component failed to load.
Rectangle {
    color: Theme.fallbackSurface

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacingSmall

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: Glyphs.alertCircle
            size: 36
            color: Theme.warning
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Bidi.directed("An error occurred while loading this section")
            color: Theme.whiteAt(0.7)
            font.pixelSize: Theme.fontSmall
            horizontalAlignment: Text.AlignHCenter
        }
    }
}

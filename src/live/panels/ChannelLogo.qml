import QtQuick
import Zelto.Core

// A channel's logo in a square, or the TV tile while there is none, while it loads and when it fails.
Item {
    id: logo

    /** Only web addresses reach here; the models drop the rest. */
    property string source
    property real size: 40
    property real radius: size > 30 ? 8 : 6

    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        visible: picture.status !== Image.Ready
        radius: logo.radius
        color: Theme.withOpacity(Theme.playerBlue, 0.2)
        Icon {
            anchors.centerIn: parent
            codePoint: Glyphs.televisionClassic
            size: logo.size / 2
            color: Theme.playerBlue
        }
    }

    Image {
        id: picture
        objectName: "channelLogoImage"
        anchors.fill: parent
        source: logo.source
        asynchronous: true
        cache: true
        // Decoded at the size it is drawn: a large logo costs no more memory than a small one.
        sourceSize.width: logo.size
        sourceSize.height: logo.size
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: status === Image.Ready
    }
}

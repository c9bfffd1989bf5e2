import QtQuick
import Zelto.Core

// One tab of the top bar: its icon above its label, amber when focused or the page's own.
TVFocusable {
    id: item

    /** TopNavigationBarController.TopBarTab */
    required property int tab
    /** The tab of the page the bar lies over. */
    property bool selected: false
    property bool large: false

    readonly property bool highlighted: hasFocus || selected
    readonly property var labels: [qsTr("home"), qsTr("live"), qsTr("movies"), qsTr("series")]
    readonly property var glyphs: [Glyphs.home, Glyphs.televisionClassic, Glyphs.movieOpen, Glyphs.filmstripBoxMultiple]
    readonly property var keys: ["home", "live", "movies", "series"]

    objectName: "topbar_TopBarTab." + keys[tab]
    debugLabel: "TopTab_" + keys[tab]
    width: face.width + 2 * (large ? 14 : 6)
    height: face.height + 12
    scale: hasFocus ? (large ? 1.12 : 1.08) : 1
    Behavior on scale { NumberAnimation { duration: 120 } }

    FocusGlow {
        anchors.fill: face
        radius: face.radius
        shadows: item.hasFocus ? [{ color: Theme.withOpacity(Theme.focus, 0.6), blurRadius: 14, spreadRadius: 1, offsetX: 0, offsetY: 0 }] : []
    }

    Rectangle {
        id: face
        anchors.centerIn: parent
        width: content.width + 2 * (item.large ? 16 : 10)
        height: content.height + 8
        radius: 12
        color: item.hasFocus ? Theme.withOpacity(Theme.focus, 0.12) : "transparent"
        border.width: item.selected ? 2 : (item.hasFocus ? 1 : 0)
        border.color: item.selected ? Theme.focus : Theme.whiteAt(0.7)

        Column {
            id: content
            anchors.centerIn: parent
            spacing: 3
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: item.glyphs[item.tab]
                size: item.large ? 36 : 30
                color: item.highlighted ? Theme.focus : Theme.whiteAt(0.7)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: item.labels[item.tab]
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.bold: true
                font.pixelSize: item.large ? 15.5 : 13.5
                color: item.highlighted ? Theme.focus : Theme.whiteAt(0.8)
            }
        }
    }
}

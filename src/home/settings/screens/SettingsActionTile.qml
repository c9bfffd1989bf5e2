import QtQuick
import QtQuick.Controls
import Zelto.Core

// An action of a settings section: a tinted icon, a title and what the action does.
GlassCard {
    id: tile

    property string title
    property string subtitle
    property int glyph
    property color tint: Theme.selection

    tappable: true

    Row {
        width: parent.width
        spacing: 16

        Rectangle {
            width: 52
            height: 52
            radius: Theme.radius
            color: Theme.withOpacity(tile.tint, 0.15)
            Icon {
                anchors.centerIn: parent
                codePoint: tile.glyph
                size: 28
                color: tile.tint
            }
        }
        Column {
            width: parent.width - 52 - 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacingTiny
            Label {
                width: parent.width
                text: Bidi.directed(tile.title)
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontTitle
                font.bold: true
                wrapMode: Text.Wrap
            }
            Label {
                width: parent.width
                text: Bidi.directed(tile.subtitle)
                textFormat: Text.PlainText
                color: Theme.whiteAt(0.5)
                font.pixelSize: Theme.fontBody
                wrapMode: Text.Wrap
            }
        }
    }
}

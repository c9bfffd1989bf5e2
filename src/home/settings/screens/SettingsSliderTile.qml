import QtQuick
import QtQuick.Controls
import Zelto.Core

// A number set with a slider: Right raises it by one step and Left lowers it, in either reading
// direction; dragging sets it. Up and Down stay free for moving between tiles.
TVFocusable {
    id: tile

    property string title
    property string subtitle
    /** The text shown beside the title, e.g. the value with its unit. */
    property string valueText
    property real value
    property real from
    property real to
    property real stepSize: 1

    /** Right (+1) or Left (-1). */
    signal stepped(int direction)
    signal moved(real value)

    implicitHeight: card.implicitHeight
    onKeyPressed: (event) => {
        const right = KeyClassifier.isArrowRightKey(event.key)
        if (!right && !KeyClassifier.isArrowLeftKey(event.key))
            return
        event.accepted = true
        tile.stepped(right ? 1 : -1)
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: tile.hasFocus ? Theme.whiteAt(0.1) : "transparent"
        border.width: FocusStyle.borderWidth
        border.color: tile.hasFocus ? Theme.focus : "transparent"
        Behavior on border.color { ColorAnimation { duration: Theme.focusAnimationMs } }
    }

    GlassCard {
        id: card
        width: parent.width

        Column {
            width: parent.width
            spacing: Theme.spacingTiny

            Item {
                width: parent.width
                height: Math.max(titleLabel.implicitHeight, valueLabel.implicitHeight)
                Label {
                    id: titleLabel
                    anchors.left: parent.left
                    width: parent.width - valueLabel.width - Theme.spacing
                    text: Bidi.directed(tile.title)
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: Theme.fontTitle
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Label {
                    id: valueLabel
                    objectName: tile.objectName.length > 0 ? tile.objectName + "Value" : ""
                    anchors.right: parent.right
                    text: Bidi.directed(tile.valueText)
                    textFormat: Text.PlainText
                    color: Theme.selection
                    font.pixelSize: Theme.fontTitle
                    font.bold: true
                }
            }
            Label {
                width: parent.width
                visible: tile.subtitle.length > 0
                text: Bidi.directed(tile.subtitle)
                textFormat: Text.PlainText
                color: Theme.whiteAt(0.5)
                font.pixelSize: Theme.fontBody
                wrapMode: Text.Wrap
            }
            Slider {
                width: parent.width
                focusPolicy: Qt.NoFocus
                from: tile.from
                to: tile.to
                stepSize: tile.stepSize
                snapMode: Slider.SnapAlways
                value: Math.min(Math.max(tile.value, tile.from), tile.to)
                onMoved: {
                    tile.moved(value)
                    value = Qt.binding(() => Math.min(Math.max(tile.value, tile.from), tile.to))
                }
            }
        }
    }
}

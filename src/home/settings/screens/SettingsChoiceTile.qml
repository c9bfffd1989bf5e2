import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core

// A setting with a few named choices in a drop-down list. The choices are shown translated; the
// value handed on is always the untranslated choice, so it never depends on the language.
TVFocusable {
    id: tile

    property string title
    property var choices: []
    property string currentValue

    signal chosen(string value)

    /** The row the keys have reached in the open list; the tile keeps the focus meanwhile. */
    property int pendingIndex: -1

    implicitHeight: card.implicitHeight
    onTapped: {
        pendingIndex = Math.max(0, choices.indexOf(currentValue))
        list.popup.open()
    }
    onKeyPressed: (event) => {
        if (!list.popup.visible)
            return
        event.accepted = true
        if (KeyClassifier.isArrowDownKey(event.key)) {
            pendingIndex = Math.min(pendingIndex + 1, choices.length - 1)
        } else if (KeyClassifier.isArrowUpKey(event.key)) {
            pendingIndex = Math.max(pendingIndex - 1, 0)
        } else if (KeyClassifier.isSelectKey(event.key)) {
            list.popup.close()
            tile.chosen(choices[pendingIndex])
        } else if (KeyClassifier.isBackKey(event.key)) {
            list.popup.close()
        }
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

        RowLayout {
            width: parent.width
            spacing: Theme.spacing

            Label {
                Layout.fillWidth: true
                text: Bidi.directed(tile.title)
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontTitle
                font.bold: true
                wrapMode: Text.Wrap
            }

            ComboBox {
                id: list
                objectName: tile.objectName.length > 0 ? tile.objectName + "List" : ""
                Layout.preferredWidth: 220
                focusPolicy: Qt.NoFocus
                model: tile.choices
                currentIndex: tile.choices.indexOf(tile.currentValue)
                displayText: Bidi.directed(qsTr(tile.currentValue))
                delegate: ItemDelegate {
                    required property string modelData
                    required property int index
                    width: ListView.view ? ListView.view.width : implicitWidth
                    text: Bidi.directed(qsTr(modelData))
                    highlighted: list.popup.visible && (tile.pendingIndex === index || list.highlightedIndex === index)
                }
                onActivated: (index) => tile.chosen(tile.choices[index])
                popup.onClosed: currentIndex = Qt.binding(() => tile.choices.indexOf(tile.currentValue))
            }
        }
    }
}

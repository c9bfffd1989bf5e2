import QtQuick
import QtQuick.Controls
import Zelto.Core

// A 100 px filter control: its label until a value is chosen, then the value on an amber tint.
// Opening it lists the choices; there is no "none" entry (the filter chip clears).
TVFocusable {
    id: dropdown

    /** Already translated. */
    property string label
    property var choices: []
    /** The chosen text, or empty for none. */
    property string value

    signal chosen(string choice)

    function choose(index: int) {
        menu.close()
        if (index >= 0 && index < choices.length)
            chosen(choices[index])
    }

    width: 100
    height: 40
    debugLabel: objectName
    onTapped: menu.open()

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: dropdown.value !== "" ? Theme.withOpacity(Theme.focus, 0.15) : Theme.whiteAt(0.06)
        border.width: 2
        border.color: dropdown.hasFocus || dropdown.value !== "" ? Theme.focus : "transparent"
        Behavior on border.color { ColorAnimation { duration: Theme.focusAnimationMs } }
    }

    Text {
        objectName: dropdown.objectName + "Text"
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingSmall
        anchors.rightMargin: Theme.spacingSmall
        verticalAlignment: Text.AlignVCenter
        text: Bidi.directed(dropdown.value !== "" ? dropdown.value : dropdown.label)
        textFormat: Text.PlainText
        color: dropdown.value !== "" ? Theme.focus : Theme.textMuted
        font.pixelSize: Theme.fontSmall
        elide: Text.ElideRight
    }

    Popup {
        id: menu
        objectName: dropdown.objectName + "Menu"
        y: dropdown.height + Theme.spacingTiny
        width: 180
        height: Math.min(list.contentHeight, 320)
        padding: 0
        focus: true
        background: Rectangle { color: Theme.dialogSurface; radius: Theme.radiusSmall }
        onOpened: {
            list.currentIndex = Math.max(0, dropdown.choices.indexOf(dropdown.value))
            list.positionViewAtIndex(list.currentIndex, ListView.Center)
            list.forceActiveFocus()
        }
        onClosed: dropdown.forceActiveFocus()

        contentItem: ListView {
            id: list
            clip: true
            model: dropdown.choices
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            // A popup lies outside the mirrored root, so it mirrors itself.
            LayoutMirroring.enabled: Bidi.rightToLeft
            LayoutMirroring.childrenInherit: true
            Keys.onPressed: (event) => {
                if (KeyClassifier.isSelectKey(event.key)) {
                    dropdown.choose(currentIndex)
                    event.accepted = true
                } else if (KeyClassifier.isBackKey(event.key)) {
                    menu.close()
                    event.accepted = true
                }
            }

            delegate: Rectangle {
                id: choiceRow
                required property string modelData
                required property int index
                width: ListView.view.width
                height: 36
                color: ListView.isCurrentItem ? Theme.whiteAt(0.1) : "transparent"

                Text {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spacing
                    anchors.rightMargin: Theme.spacing
                    verticalAlignment: Text.AlignVCenter
                    text: Bidi.directed(choiceRow.modelData)
                    textFormat: Text.PlainText
                    color: choiceRow.modelData === dropdown.value ? Theme.focus : Theme.text
                    font.pixelSize: Theme.fontBody
                    elide: Text.ElideRight
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: dropdown.choose(choiceRow.index)
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Zelto.Core

// A labelled text field of the feedback form; an amber border while it has the focus.
FocusScope {
    id: field

    property string label
    property alias text: input.text
    property int lines: 1
    property string error
    property alias inputMethodHints: input.inputMethodHints
    /** Where the arrows and Tab look for the control after a multi-line box. */
    property Item navigationScope: parent

    signal accepted()

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: field.width
        spacing: 6

        Label {
            text: Bidi.directed(field.label)
            textFormat: Text.PlainText
            color: Theme.whiteAt(0.5)
        }

        Rectangle {
            width: field.width
            height: field.lines > 1 ? field.lines * 22 + 20 : 44
            radius: 8
            color: Theme.blackAt(0.3)
            border.width: input.activeFocus ? 2 : 0
            border.color: Theme.focus

            TextArea {
                id: input
                objectName: field.objectName + "Input"
                anchors.fill: parent
                focus: true
                wrapMode: field.lines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
                textFormat: TextEdit.PlainText
                // Names, addresses and messages are typed left to right.
                LayoutMirroring.enabled: false
                horizontalAlignment: Text.AlignLeft
                color: Theme.text
                background: null
                Keys.onReturnPressed: (event) => {
                    event.accepted = field.lines === 1
                    if (event.accepted)
                        field.accepted()
                }
                // A remote leaves the box by its edges and Tab; the form's buttons stay in reach.
                Keys.onPressed: (event) => {
                    if (field.lines > 1 && TextEdges.leave(input, field.navigationScope, event))
                        event.accepted = true
                }
            }
        }

        Label {
            objectName: field.objectName + "Error"
            visible: field.error.length > 0
            text: Bidi.directed(field.error)
            textFormat: Text.PlainText
            color: Theme.danger
            font.pixelSize: Theme.fontCaption
        }
    }
}

import QtQuick
import QtQuick.Controls
import Zelto.Core

// One main card of the dashboard (live, movies or series) with the reload button of its categories.
Item {
    id: block

    property int glyph
    property string title
    property int categoryCount
    property bool busy: false
    /** Smaller icon and title, for a narrow portrait window. */
    property bool narrow: false
    property alias card: card
    property alias reloadButton: reload

    onBusyChanged: if (!busy) reloadIcon.rotation = 0

    signal activated()
    signal reloadRequested()
    signal cardKey(var event)
    signal reloadKey(var event)

    TVFocusable {
        id: card
        objectName: debugLabel
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: reload.top
        anchors.bottomMargin: Theme.spacingSmall
        onTapped: block.activated()
        onKeyPressed: (event) => block.cardKey(event)

        FocusGlow {
            anchors.fill: cardFace
            radius: cardFace.radius
            shadows: card.hasFocus ? [{ color: Theme.withOpacity(Theme.focus, 0.35), blurRadius: 12, spreadRadius: 0, offsetX: 0, offsetY: 0 }] : []
        }

        Rectangle {
            id: cardFace
            anchors.fill: parent
            radius: 20
            border.width: card.hasFocus ? 2.5 : 1
            border.color: card.hasFocus ? Theme.focus : Theme.whiteAt(0.12)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: card.hasFocus ? Theme.withOpacity(Theme.focus, 0.15) : Theme.whiteAt(0.10) }
                GradientStop { position: 1; color: card.hasFocus ? Theme.withOpacity(Theme.focus, 0.15) : Theme.whiteAt(0.03) }
            }
            Behavior on border.width { NumberAnimation { duration: Theme.focusAnimationMs } }

            Column {
                anchors.centerIn: parent
                width: parent.width - 16
                spacing: block.narrow ? 6 : 10

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    codePoint: block.glyph
                    size: block.narrow ? 48 : 80
                    color: card.hasFocus ? Theme.focus : Theme.whiteAt(0.85)
                }

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: Bidi.directed(block.title)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: block.narrow ? 19 : 28
                    font.bold: true
                    font.letterSpacing: 1.5
                    color: card.hasFocus ? Theme.focus : Theme.whiteAt(0.9)
                }
            }
        }
    }

    TVFocusable {
        id: reload
        objectName: debugLabel
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, reloadContent.implicitWidth + 28)
        height: reloadContent.implicitHeight + 14
        onTapped: block.reloadRequested()
        onKeyPressed: (event) => block.reloadKey(event)

        FocusGlow {
            anchors.fill: parent
            radius: 12
            shadows: reload.hasFocus ? [{ color: Theme.withOpacity(Theme.focus, 0.35), blurRadius: 8, spreadRadius: 0, offsetX: 0, offsetY: 0 }] : []
        }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: reload.hasFocus ? Theme.withOpacity(Theme.focus, 0.25) : Theme.whiteAt(0.06)
            border.width: reload.hasFocus ? 1.8 : 1
            border.color: reload.hasFocus ? Theme.focus : Theme.whiteAt(0.12)
            Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }
        }

        Row {
            id: reloadContent
            anchors.centerIn: parent
            spacing: block.busy ? 8 : 6

            Icon {
                id: reloadIcon
                objectName: "reloadIcon"
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Glyphs.refresh
                size: block.busy ? 13 : 15
                color: block.busy || reload.hasFocus ? Theme.focus : Theme.whiteAt(0.7)
                RotationAnimation on rotation {
                    running: block.busy
                    loops: Animation.Infinite
                    from: 0
                    to: 360
                    duration: 900
                }
            }

            Label {
                objectName: "reloadLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: Bidi.directed(block.busy ? qsTr("updating_categories") : block.categoryCount + " " + qsTr("categories"))
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontCaption
                font.weight: block.busy ? Font.Bold : Font.DemiBold
                color: block.busy || reload.hasFocus ? Theme.focus : Theme.whiteAt(0.9)
            }
        }
    }
}

import QtQuick
import Zelto.Core

// The card of every settings section: a faint white border around a white wash that fades
// downwards. A tappable card takes the focus and shows it; any other card is only a frame, so
// the items inside it take the focus themselves.
Item {
    id: card

    /** Whether select or a click raises activated; only then can the card take the focus. */
    property bool tappable: false
    property real padding: 20
    property alias autofocus: focusArea.autofocus
    readonly property alias node: focusArea.node
    readonly property bool hasFocus: tappable && focusArea.hasFocus
    default property alias content: body.data

    signal activated()

    implicitHeight: body.childrenRect.height + 2 * padding

    TVFocusable {
        id: focusArea
        anchors.fill: parent
        enabled: card.tappable
        canRequestFocus: card.tappable
        debugLabel: card.objectName
        onTapped: card.activated()
    }

    FocusGlow {
        anchors.fill: parent
        radius: Theme.radiusLarge
        shadows: FocusStyle.focusGlowShadows(card.hasFocus)
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusLarge
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.whiteAt(0.08) }
            GradientStop { position: 1; color: Theme.whiteAt(0.03) }
        }
        border.width: card.hasFocus ? FocusStyle.borderWidth : 1
        border.color: card.hasFocus ? Theme.focus : Theme.whiteAt(0.1)
        Behavior on border.color { ColorAnimation { duration: Theme.focusAnimationMs } }
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.margins: card.padding
    }
}

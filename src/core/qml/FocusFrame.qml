import QtQuick
import Zelto.Core

// The amber border a focused control draws over itself, for controls whose style shows focus
// only after Tab (the remote moves the focus by arrows).
Rectangle {
    /** Whether the frame shows; by default while its control holds the focus. */
    property bool shown: parent.activeFocus

    objectName: "focusFrame"
    anchors.fill: parent
    z: 1
    radius: Theme.radiusSmall
    color: "transparent"
    border.width: FocusStyle.borderWidth
    border.color: Theme.focus
    visible: shown
}

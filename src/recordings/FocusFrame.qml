import QtQuick
import Zelto.Core

// The amber border a focused control of the recordings dialogs draws over itself.
Rectangle {
    objectName: "focusFrame"
    anchors.fill: parent
    z: 1
    radius: Theme.radiusSmall
    color: "transparent"
    border.width: FocusStyle.borderWidth
    border.color: FocusStyle.amber
    visible: parent.activeFocus
}

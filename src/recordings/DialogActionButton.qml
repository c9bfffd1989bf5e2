import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Recordings

// A dialog action that the remote's OK key presses as well as Space and the mouse.
Button {
    id: button
    flat: true
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    FocusFrame {}
}

import QtQuick
import QtQuick.Controls
import Zelto.Core

// One content type of a category list: a pill, filled when its type is the chosen one.
TVFocusable {
    id: tab

    property string label
    property string value
    property string selectedValue

    signal selected(string value)

    readonly property bool isSelected: value === selectedValue

    width: tabLabel.implicitWidth + 36
    height: 40
    onTapped: selected(value)

    FocusGlow {
        anchors.fill: parent
        radius: height / 2
        shadows: FocusStyle.focusGlowShadows(tab.hasFocus)
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: tab.isSelected ? Theme.selection : Theme.whiteAt(0.06)
        border.width: FocusStyle.borderWidth
        border.color: tab.hasFocus ? Theme.focus : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }
    }
    Label {
        id: tabLabel
        anchors.centerIn: parent
        text: Bidi.directed(tab.label)
        textFormat: Text.PlainText
        font.bold: true
        color: tab.isSelected ? Theme.text : Theme.whiteAt(0.6)
    }
}

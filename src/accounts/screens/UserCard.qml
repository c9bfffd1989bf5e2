import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core

/*
    One saved account in a grid: its main area chooses it; the edit and delete buttons under it
    appear only when the screen gives them. The current account is green, a focused or hovered
    one amber.
*/
Item {
    id: card

    required property var userId
    required property string name
    required property string url
    required property string sourceType
    required property bool isProtected
    required property string m3uFilePath
    property bool isCurrent: false
    property bool canEdit: false
    property bool canDelete: false
    property bool autofocus: false

    signal tapped()
    signal editRequested()
    signal deleteRequested()

    function focusMain() {
        main.node.requestFocus()
    }

    readonly property bool hot: main.hasFocus || hover.hovered
    readonly property color green: Theme.currentAccount
    readonly property string subtitle: {
        if (isProtected)
            return qsTr("protected_account")
        if (sourceType === "m3uFile")
            return m3uFilePath.length > 0 ? m3uFilePath : qsTr("local_file")
        if (sourceType === "freeContent")
            return qsTr("free_content")
        return url.length > 0 ? url : qsTr("no_url")
    }

    HoverHandler { id: hover }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: card.isCurrent ? Theme.withOpacity(card.green, 0.15) : card.hot ? Theme.cardSurfaceHot : Theme.cardSurface
        border.color: card.isCurrent ? card.green : "transparent"
        border.width: 2
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TVFocusable {
            id: main
            objectName: "userCardMain"
            debugLabel: "UserCard " + card.name
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 9
            autofocus: card.autofocus
            onTapped: card.tapped()

            Rectangle {
                anchors.fill: parent
                radius: Theme.radius
                color: "transparent"
                border.color: card.hot ? Theme.focus : "transparent"
                border.width: 2
                Behavior on border.color { ColorAnimation { duration: 200 } }
            }
            Rectangle {
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 2
                height: parent.height * 5 / 9
                radius: Theme.radius
                color: card.isCurrent ? Theme.withOpacity(card.green, 0.25) : Theme.withOpacity(Theme.focusFill, card.hot ? 0.25 : 0.1)
                Icon {
                    anchors.centerIn: parent
                    codePoint: Glyphs.playlistPlay
                    size: 64
                    color: card.isCurrent ? card.green : card.hot ? Theme.focus : Theme.focusFill
                }
                Rectangle {
                    visible: card.isCurrent
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: Theme.spacingSmall
                    width: 22
                    height: 22
                    radius: 11
                    color: card.green
                    Icon { anchors.centerIn: parent; codePoint: Glyphs.check; size: 16 }
                }
            }
            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.spacingSmall
                height: parent.height * 4 / 9 - Theme.spacingSmall
                spacing: Theme.spacingTiny
                Item { Layout.fillHeight: true }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Bidi.directed(card.name)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.bold: true
                    font.pixelSize: Theme.fontSubtitle
                    color: card.isCurrent ? Theme.currentAccountText : Theme.text
                }
                Label {
                    objectName: "userCardSubtitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Bidi.directed(card.subtitle)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.fontCaption
                    color: Theme.textMuted
                }
                Item { Layout.fillHeight: true }
            }
        }

        RowLayout {
            visible: card.canEdit || card.canDelete
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            Layout.maximumHeight: 44
            spacing: 0
            ActionButton {
                objectName: "editButton"
                visible: card.canEdit
                glyph: Glyphs.pencil
                tint: Theme.currentAccountText
                tip: qsTr("edit")
                onTapped: card.editRequested()
            }
            ActionButton {
                objectName: "deleteButton"
                visible: card.canDelete
                glyph: Glyphs.trashCan
                tint: Theme.danger
                tip: qsTr("delete")
                onTapped: card.deleteRequested()
            }
        }
    }

    component ActionButton: TVFocusable {
        id: action
        property int glyph
        property color tint
        property string tip
        Layout.fillWidth: true
        Layout.fillHeight: true
        debugLabel: tip
        Rectangle {
            anchors.fill: parent
            anchors.margins: Theme.spacingTiny
            radius: Theme.radiusSmall
            color: action.hasFocus ? Theme.withOpacity(action.tint, 0.2) : "transparent"
            border.color: action.hasFocus ? action.tint : "transparent"
        }
        Icon {
            anchors.centerIn: parent
            codePoint: action.glyph
            size: 22
            color: action.tint
        }
        ToolTip.visible: actionHover.hovered
        ToolTip.text: tip
        HoverHandler { id: actionHover }
    }
}

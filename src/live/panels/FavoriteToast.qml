import QtQuick
import QtQuick.Controls
import Zelto.Core

// The bar that confirms a favourite toggle: the channel's name with the confirmation, a
// filled star after adding and an outlined one after removing. It slides in from the bottom.
Popup {
    id: toast
    objectName: "favoriteToast"

    property string text
    property bool added: false

    function show(name, nowFavorite) {
        added = nowFavorite
        text = qsTr(nowFavorite ? "favorite_added" : "favorite_removed").replace("@name", name)
        open()
        hideTimer.restart()
    }

    parent: Overlay.overlay
    x: 16
    y: parent ? parent.height - height - 16 : 0
    width: parent ? parent.width - 32 : 300
    padding: 16
    closePolicy: Popup.CloseOnPressOutside
    background: Rectangle { radius: Theme.radiusSmall; color: Theme.withOpacity(Theme.toastSurface, 0.93) }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCirc } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300; easing.type: Easing.OutCirc } }

    contentItem: Row {
        spacing: 12
        LayoutMirroring.enabled: Bidi.rightToLeft
        LayoutMirroring.childrenInherit: true
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: toast.added ? Glyphs.star : Glyphs.starOutline
            size: 22
            color: Theme.accent
        }
        Text {
            objectName: "favoriteToastText"
            anchors.verticalCenter: parent.verticalCenter
            width: toast.availableWidth - 34
            text: toast.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.text
            font.pixelSize: 13
            font.bold: true
        }
    }

    Timer { id: hideTimer; interval: 1400; onTriggered: toast.close() }
}

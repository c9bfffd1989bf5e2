import QtQuick
import Zelto.Core

/*
    The cast of the open title (a picture, the name and the character of each member) and, below it,
    the entry of the assistant's family-safety check when the assistant is there.
*/
Column {
    id: section

    property var controller
    property string titleId
    property string title
    property string description
    property bool isMovie: true
    /** Takes Down from the family-safety entry when set: a function that returns whether it moved the focus. */
    property var focusBelow: null

    spacing: Theme.spacing

    Text { text: Bidi.directed("Cast"); color: Theme.text; font.bold: true; font.pixelSize: Theme.fontHeading }

    Item {
        width: parent.width
        height: 140
        visible: section.controller.cast.length === 0
        Text {
            anchors.centerIn: parent
            text: Bidi.directed("No cast information available.")
            color: Theme.textMuted
            font.pixelSize: Theme.fontBody
        }
    }

    ListView {
        objectName: "castRow"
        width: parent.width
        height: 140
        visible: section.controller.cast.length > 0
        orientation: ListView.Horizontal
        spacing: Theme.spacingLarge
        clip: true
        model: section.controller.cast
        delegate: Column {
            required property var modelData
            width: 90
            spacing: Theme.spacingSmall
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80; height: 80; radius: 40
                color: Theme.cardSurfaceHot
                clip: true
                Image {
                    id: picture
                    anchors.fill: parent
                    source: section.controller.posterUrl(modelData.imageUrl ? modelData.imageUrl : modelData.img)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    visible: status === Image.Ready
                }
                Icon { anchors.centerIn: parent; visible: !picture.visible; codePoint: Glyphs.account; size: 36; color: Theme.textMuted }
            }
            Text {
                width: parent.width
                text: Bidi.directed(modelData.name)
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontCaption
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: Bidi.directed(modelData.character || "")
                textFormat: Text.PlainText
                color: Theme.textMuted
                font.pixelSize: 10
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }

    Item { width: 1; height: 4 }

    TVFocusable {
        id: familyCheck
        objectName: "familySafetyEntry"
        visible: FamilySafetyHost.available
        width: parent.width
        height: 56
        debugLabel: objectName
        onTapped: FamilySafetyHost.openFamilySafety(section.titleId, section.title, section.description, section.isMovie)
        onKeyPressed: (event) => {
            if (KeyClassifier.isArrowDownKey(event.key) && section.focusBelow && section.focusBelow())
                event.accepted = true
        }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: familyCheck.hasFocus ? Theme.withOpacity(Theme.focus, 0.12) : Theme.withOpacity(Theme.text, 0.05)
            border.width: familyCheck.hasFocus ? 2 : 0
            border.color: Theme.focus
            Behavior on color { ColorAnimation { duration: 200 } }
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing
            Icon { anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.shieldKey; size: 24; color: Theme.focus }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Bidi.directed(qsTr("ai_family_check"))
                textFormat: Text.PlainText
                color: Theme.text
                font.bold: true
                font.pixelSize: Theme.fontBody
            }
        }

        Icon {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            codePoint: Glyphs.chevronRight
            size: 24
            color: Theme.textMuted
            // The chevron points along the reading direction.
            rotation: Bidi.rightToLeft ? 180 : 0
        }
    }
}

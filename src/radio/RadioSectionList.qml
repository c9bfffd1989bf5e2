import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Radio

// The page's title row and its five sections; the chosen one is tinted.
Item {
    id: list

    property int selectedIndex: 0
    property alias firstSectionFocus: firstFocus
    /** The item to the end side that arrow-right moves to. */
    property Item nextItem: null

    signal sectionChosen(int index)
    signal backRequested()

    readonly property var sections: [
        { title: "Popular", icon: RadioGlyphs.trendingUp },
        { title: "Arabic", icon: RadioGlyphs.earth },
        { title: "Saudi Arabia", icon: RadioGlyphs.mapMarker },
        { title: "Favorites", icon: RadioGlyphs.heart },
        { title: "My Stations", icon: RadioGlyphs.radio }
    ]

    FocusNode { id: firstFocus }

    Rectangle { anchors.fill: parent; color: Theme.raisedSurface }

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.spacingSmall
        spacing: Theme.spacingTiny

        Row {
            width: column.width
            height: 48
            spacing: Theme.spacingSmall

            RadioIconButton {
                objectName: "radioBackButton"
                anchors.verticalCenter: parent.verticalCenter
                codePoint: RadioGlyphs.arrowBack
                onTapped: list.backRequested()
            }
            Text {
                width: column.width - 36 - Theme.spacingSmall
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: Bidi.directed("Radio")
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontHeading
                font.bold: true
                elide: Text.ElideRight
            }
        }

        Rectangle { width: column.width; height: 1; color: Theme.whiteAt(0.12) }

        Repeater {
            model: list.sections

            TVFocusable {
                id: row
                required property var modelData
                required property int index
                readonly property bool selected: index === list.selectedIndex
                readonly property bool highlighted: selected || hasFocus

                objectName: "radioSection" + index
                width: column.width
                height: 48
                focusNode: index === 0 ? firstFocus : null
                debugLabel: modelData.title
                onTapped: list.sectionChosen(index)
                onKeyPressed: (event) => {
                    if (KeyClassifier.isArrowDownKey(event.key) && index < list.sections.length - 1) {
                        row.nextItemInFocusChain(true).forceActiveFocus()
                        event.accepted = true
                    } else if (KeyClassifier.isArrowUpKey(event.key) && index > 0) {
                        row.nextItemInFocusChain(false).forceActiveFocus()
                        event.accepted = true
                    } else if (KeyClassifier.isArrowRightKey(event.key) && list.nextItem) {
                        list.nextItem.forceActiveFocus()
                        event.accepted = true
                    }
                }

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: row.selected ? Theme.withOpacity(Theme.accent, 0.2)
                                        : row.hasFocus ? Theme.whiteAt(0.08) : "transparent"
                    border.width: row.hasFocus ? 2 : 0
                    border.color: Theme.accent
                }
                Icon {
                    id: sectionIcon
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacing
                    codePoint: row.modelData.icon
                    size: 22
                    color: row.highlighted ? Theme.accent : Theme.textMuted
                    font.bold: row.highlighted
                }
                Text {
                    anchors.left: sectionIcon.right
                    anchors.leftMargin: Theme.spacing
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacingSmall
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: Bidi.directed(row.modelData.title)
                    textFormat: Text.PlainText
                    color: row.highlighted ? Theme.accent : Theme.text
                    font.bold: row.highlighted
                    font.pixelSize: Theme.fontSubtitle
                    elide: Text.ElideRight
                }
            }
        }
    }
}

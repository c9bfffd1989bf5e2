import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Vod

// The browser's category column: a back button, the category search and the categories of one
// catalogue, "All" first. Up and Down move along the rows, Right goes to the grid.
FocusScope {
    id: column

    required property bool isMovie

    /** A row was chosen (click, tap or OK). */
    signal categoryChosen(var category)
    /** Right (Left in right-to-left) on a row. */
    signal gridRequested()
    signal backRequested()

    // A property, not a call: the column follows every change of the lists (a reload, hidden categories).
    readonly property var allCategories: isMovie ? VodController.movieCategoriesWithAll : VodController.seriesCategoriesWithAll
    readonly property var rows: {
        const needle = categorySearch.text.toLowerCase()
        return needle === "" ? allCategories : allCategories.filter((category) => category.name.toLowerCase().includes(needle))
    }
    readonly property string selectedId: isMovie ? VodController.selectedMovieCategoryId : VodController.selectedSeriesCategoryId
    readonly property int rowCount: list.count

    function focusRow(index: int): bool {
        if (index < 0 || index >= list.count)
            return false
        list.currentIndex = index
        list.positionViewAtIndex(index, ListView.Contain)
        if (list.currentItem)
            list.currentItem.forceActiveFocus()
        return true
    }

    function focusFirstCategory(): bool {
        return focusRow(0)
    }

    function categoryItemCount(category: var): int {
        // Read so the badge follows the loads.
        VodController.itemsVersion
        VodController.isLoading
        ;(isMovie ? VodController.movies : VodController.series).count
        return VodController.categoryItemCount(isMovie, category.id)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.windowBackground
    }

    Row {
        id: searchRow
        x: Theme.spacingSmall
        y: Theme.spacingSmall
        width: parent.width - 2 * Theme.spacingSmall
        height: 44
        spacing: Theme.spacingTiny

        TVFocusable {
            id: backButton
            objectName: "vodBackButton"
            debugLabel: objectName
            width: 40
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            onTapped: column.backRequested()

            Rectangle {
                anchors.fill: parent
                radius: 20
                color: FocusStyle.focusFillColor(backButton.hasFocus)
                border.width: FocusStyle.focusBorder(backButton.hasFocus).width
                border.color: FocusStyle.focusBorder(backButton.hasFocus).color
            }
            Icon {
                anchors.centerIn: parent
                codePoint: Glyphs.arrowLeft
                size: 22
                rotation: Bidi.rightToLeft ? 180 : 0
            }
        }

        TextField {
            id: categorySearch
            objectName: "categorySearchField"
            width: parent.width - backButton.width - parent.spacing
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: qsTr("Search categories...")
            leftPadding: Bidi.rightToLeft ? (text !== "" ? 36 : 12) : 36
            rightPadding: Bidi.rightToLeft ? 36 : (text !== "" ? 36 : 12)
            font.pixelSize: Theme.fontSmall
            Keys.onPressed: (event) => {
                if (KeyClassifier.isArrowDownKey(event.key))
                    event.accepted = column.focusFirstCategory()
            }

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                x: Bidi.rightToLeft ? parent.width - width - 10 : 10
                codePoint: Glyphs.magnify
                size: 18
                color: Theme.textMuted
            }
            Icon {
                objectName: "categorySearchClear"
                anchors.verticalCenter: parent.verticalCenter
                x: Bidi.rightToLeft ? 10 : parent.width - width - 10
                visible: categorySearch.text !== ""
                codePoint: Glyphs.close
                size: 18
                color: Theme.textMuted
                MouseArea {
                    anchors.fill: parent
                    onClicked: UiUtilities.clearTextField(categorySearch)
                }
            }
        }
    }

    Rectangle {
        id: divider
        anchors.top: searchRow.bottom
        anchors.topMargin: Theme.spacingSmall
        width: parent.width
        height: 1
        color: Theme.whiteAt(0.1)
    }

    Text {
        objectName: "noCategories"
        anchors.centerIn: list
        visible: list.count === 0
        text: Bidi.directed(qsTr("No categories"))
        textFormat: Text.PlainText
        color: Theme.textMuted
        font.pixelSize: Theme.fontBody
    }

    ListView {
        id: list
        objectName: "vodCategoryList"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        topMargin: Theme.spacingSmall
        bottomMargin: Theme.spacingSmall
        clip: true
        focus: true
        model: column.rows
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        spacing: 2

        delegate: TVFocusable {
            id: row
            required property var modelData
            required property int index
            readonly property bool selected: modelData.id === column.selectedId
            readonly property bool marked: selected || hasFocus
            readonly property int itemCount: column.categoryItemCount(modelData)

            objectName: "VodCategory_" + index
            debugLabel: index === 0 ? "" : objectName
            focus: ListView.isCurrentItem
            x: Theme.spacingSmall
            width: ListView.view.width - 2 * Theme.spacingSmall
            height: 44
            onTapped: {
                list.currentIndex = index
                column.categoryChosen(modelData)
            }
            onKeyPressed: (event) => {
                const toGrid = Bidi.rightToLeft ? KeyClassifier.isArrowLeftKey(event.key) : KeyClassifier.isArrowRightKey(event.key)
                if (KeyClassifier.isBackKey(event.key)) {
                    column.backRequested()
                    event.accepted = true
                } else if (KeyClassifier.isArrowDownKey(event.key)) {
                    // The last row keeps the focus: Down never jumps into the grid beside it.
                    column.focusRow(index + 1)
                    event.accepted = true
                } else if (KeyClassifier.isArrowUpKey(event.key)) {
                    event.accepted = column.focusRow(index - 1)
                } else if (toGrid) {
                    column.gridRequested()
                    event.accepted = true
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: Theme.radiusSmall
                color: row.hasFocus ? Theme.withOpacity(Theme.focus, 0.2)
                                    : row.selected ? Theme.withOpacity(Theme.focus, 0.1) : "transparent"
                border.width: 1
                border.color: row.hasFocus ? Theme.focus : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }
            }

            Icon {
                id: rowIcon
                anchors.verticalCenter: parent.verticalCenter
                x: Bidi.rightToLeft ? parent.width - width - Theme.spacing : Theme.spacing
                codePoint: row.selected ? Glyphs.folderOpen : Glyphs.folderOutline
                size: 18
                color: row.marked ? Theme.focus : Theme.textMuted
            }

            Rectangle {
                id: badge
                visible: row.itemCount > 0
                anchors.verticalCenter: parent.verticalCenter
                x: Bidi.rightToLeft ? Theme.spacing : parent.width - width - Theme.spacing
                width: badgeText.implicitWidth + 12
                height: 20
                radius: 10
                color: Theme.whiteAt(0.1)
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: row.itemCount
                    textFormat: Text.PlainText
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontCaption
                }
            }

            Text {
                objectName: "categoryName"
                anchors.verticalCenter: parent.verticalCenter
                x: Bidi.rightToLeft ? (badge.visible ? badge.x + badge.width + Theme.spacingSmall : Theme.spacing)
                                    : rowIcon.x + rowIcon.width + Theme.spacingSmall
                width: (Bidi.rightToLeft ? rowIcon.x - Theme.spacingSmall : (badge.visible ? badge.x - Theme.spacingSmall : parent.width - Theme.spacing)) - x
                text: Bidi.directed(row.modelData.name)
                textFormat: Text.PlainText
                color: row.marked ? Theme.focus : Theme.text
                font.pixelSize: Theme.fontBody
                font.bold: row.marked
                elide: Text.ElideRight
                Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }
            }
        }
    }
}

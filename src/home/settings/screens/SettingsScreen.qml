import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

/*
    The settings page: a header, the menu rail on the reading side and the selected section beside
    it. Up and Down on the rail change the section at once; the key towards the content enters it.
    In the content the arrows move between the items by where they lie, the key towards the rail
    (when nothing lies that way) and Back return to the rail. Every change is stored as it is made.
*/
Page {
    id: page

    property string routeName
    property var routeArguments: ({})

    property int selectedSection: 0

    readonly property var menuEntries: [
        { key: "general", label: qsTr("General"), glyph: Glyphs.cog },
        { key: "language", label: qsTr("Language"), glyph: Glyphs.translate },
        { key: "subtitles", label: qsTr("Subtitles"), glyph: Glyphs.subtitles },
        { key: "content_filter", label: qsTr("Content Filter"), glyph: Glyphs.filterVariant },
        { key: "hide_categories", label: qsTr("Hide Categories"), glyph: Glyphs.eyeOff },
        { key: "parental_control", label: qsTr("Parental Control"), glyph: Glyphs.shieldLock },
        { key: "storage", label: qsTr("Storage & Cache"), glyph: Glyphs.database },
        { key: "account", label: qsTr("Account Info"), glyph: Glyphs.accountCircle },
        { key: "recordings", label: qsTr("Recordings"), glyph: Glyphs.record },
        { key: "ai", label: qsTr("ai_settings"), glyph: Glyphs.robot }
    ]
    readonly property var sections: ({
        "general": generalSection,
        "language": languageSection,
        "subtitles": subtitleSection,
        "content_filter": contentFilterSection,
        "hide_categories": hideCategoriesSection,
        "parental_control": parentalControlSection,
        "storage": storageSection,
        "account": accountSection,
        "recordings": recordingsSection,
        "ai": aiSection
    })
    readonly property string selectedKey: selectedSection >= 0 && selectedSection < menuEntries.length
                                          ? menuEntries[selectedSection].key : ""
    readonly property bool rightToLeft: LayoutMirroring.enabled

    background: Rectangle { color: Theme.splashBackground }

    Component.onCompleted: SettingsModel.open()
    Component.onDestruction: SettingsModel.close()

    function leave() {
        AppNavigator.pop()
    }

    function menuTile(index) {
        return railRepeater.itemAt(index)
    }

    function focusMenu(index) {
        const tile = menuTile(index >= 0 && index < menuEntries.length ? index : 0)
        if (tile)
            tile.node.requestFocus()
    }

    function selectMenu(index) {
        selectedSection = index
        focusMenu(index)
    }

    // The items of the shown section that take the focus, in layout order.
    function contentTargets() {
        settleLayout(sectionLoader.item)
        const found = []
        collectTargets(sectionLoader.item, found)
        return found
    }

    // Rows and columns place their items once per frame: an item shown since the last frame would
    // still lie where it was hidden, on top of its neighbours. The inner ones first, as their sizes
    // place the outer ones.
    function settleLayout(item) {
        if (!item || !item.visible)
            return
        for (let i = 0; i < item.children.length; ++i)
            settleLayout(item.children[i])
        if (item instanceof Column || item instanceof Row || item instanceof Flow || item instanceof Grid)
            item.forceLayout()
    }

    function collectTargets(item, found) {
        if (!item || !item.visible)
            return
        const isFocusable = item.triggerTap !== undefined && item.canRequestFocus !== undefined
        if ((isFocusable && item.canRequestFocus) || item.settingsFocusTarget === true) {
            found.push(item)
            return
        }
        for (let i = 0; i < item.children.length; ++i)
            collectTargets(item.children[i], found)
    }

    function targetHolding(targets, focused) {
        for (let item = focused; item; item = item.parent) {
            const index = targets.indexOf(item)
            if (index >= 0)
                return index
        }
        return -1
    }

    function giveFocus(target) {
        if (target.node)
            target.node.requestFocus()
        else
            target.forceActiveFocus()
    }

    function focusContent() {
        const targets = contentTargets()
        if (targets.length === 0)
            return false
        giveFocus(targets[0])
        return true
    }

    // The nearest target from @p current in a direction: "up", "down", "towardRail" or "awayFromRail".
    // Up and Down go to the next row first, then to the item of that row closest across, so that a
    // far item of the next row comes before a near item of the row after it.
    function nearest(targets, current, direction) {
        const here = targets[current].mapToItem(contentPane, 0, 0, targets[current].width, targets[current].height)
        const candidates = []
        for (let i = 0; i < targets.length; ++i) {
            if (i === current)
                continue
            const there = targets[i].mapToItem(contentPane, 0, 0, targets[i].width, targets[i].height)
            const sameRow = there.y < here.y + here.height - 1 && there.y + there.height > here.y + 1
            const railSide = page.rightToLeft ? there.x >= here.x + here.width - 1 : there.x + there.width <= here.x + 1
            const otherSide = page.rightToLeft ? there.x + there.width <= here.x + 1 : there.x >= here.x + here.width - 1
            let fits = false
            if (direction === "up")
                fits = there.y + there.height <= here.y + 1
            else if (direction === "down")
                fits = there.y >= here.y + here.height - 1
            else if (direction === "towardRail")
                fits = sameRow && railSide
            else
                fits = sameRow && otherSide
            if (!fits)
                continue
            // Neighbours may touch or overlap by a pixel: their gap counts as none.
            const gap = direction === "up" ? Math.max(0, here.y - there.y - there.height)
                      : direction === "down" ? Math.max(0, there.y - here.y - here.height) : 0
            const dx = Math.abs((there.x + there.width / 2) - (here.x + here.width / 2))
            const dy = Math.abs((there.y + there.height / 2) - (here.y + here.height / 2))
            const vertical = direction === "up" || direction === "down"
            candidates.push({ index: i, gap: gap, score: vertical ? dx : dx * 4 + dy })
        }
        // Items of one row lie within a few pixels of each other; the next row is a spacing further.
        const rowGap = candidates.reduce((least, c) => Math.min(least, c.gap), Infinity) + 8
        let best = -1
        let bestScore = Infinity
        for (const c of candidates) {
            if (c.gap <= rowGap && c.score < bestScore) {
                bestScore = c.score
                best = c.index
            }
        }
        return best
    }

    function onContentKey(event) {
        event.accepted = false
        const focused = page.Window.activeFocusItem
        const inTextField = focused && focused.settingsTextField === true
        const back = KeyClassifier.isBackKey(event.key)
        const left = KeyClassifier.isArrowLeftKey(event.key)
        const right = KeyClassifier.isArrowRightKey(event.key)
        const up = KeyClassifier.isArrowUpKey(event.key)
        const down = KeyClassifier.isArrowDownKey(event.key)
        if (inTextField && !up && !down)
            return
        if (back) {
            if (!event.isAutoRepeat)
                focusMenu(selectedSection)
            event.accepted = true
            return
        }
        const towardRail = page.rightToLeft ? right : left
        const awayFromRail = page.rightToLeft ? left : right
        if (!towardRail && !awayFromRail && !up && !down)
            return
        const targets = contentTargets()
        const current = targetHolding(targets, focused)
        if (current < 0) {
            if (towardRail) {
                focusMenu(selectedSection)
                event.accepted = true
            }
            return
        }
        const direction = up ? "up" : down ? "down" : towardRail ? "towardRail" : "awayFromRail"
        let next = nearest(targets, current, direction)
        if (next < 0 && up)
            next = current - 1
        else if (next < 0 && down)
            next = current + 1 < targets.length ? current + 1 : -1
        if (next >= 0) {
            giveFocus(targets[next])
            event.accepted = true
        } else if (towardRail) {
            focusMenu(selectedSection)
            event.accepted = true
        }
    }

    // Keeps the focused item of the content in view.
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const focused = page.Window.activeFocusItem
            if (!focused || !sectionLoader.item)
                return
            let inside = false
            for (let item = focused; item; item = item.parent) {
                if (item === sectionLoader.item) {
                    inside = true
                    break
                }
            }
            if (!inside)
                return
            const box = focused.mapToItem(scroller.contentItem, 0, 0, focused.width, focused.height)
            if (box.y < scroller.contentY)
                scroller.contentY = Math.max(0, box.y - 16)
            else if (box.y + box.height > scroller.contentY + scroller.height)
                scroller.contentY = Math.min(scroller.contentHeight - scroller.height, box.y + box.height - scroller.height + 16)
        }
    }

    Item {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 64

        Row {
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing

            TVFocusable {
                id: backButton
                objectName: "settingsBack"
                width: 44
                height: 44
                onTapped: page.leave()

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: backButton.hasFocus ? Theme.whiteAt(0.15) : "transparent"
                    border.width: FocusStyle.borderWidth
                    border.color: backButton.hasFocus ? Theme.focus : "transparent"
                }
                Icon {
                    anchors.centerIn: parent
                    codePoint: Glyphs.arrowLeft
                    size: 24
                    // The arrow points back, which is to the right in a right-to-left page.
                    rotation: page.rightToLeft ? 180 : 0
                }
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Glyphs.cog
                size: 26
                color: Theme.selection
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Bidi.directed(qsTr("Settings"))
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontHeadline
                font.bold: true
            }
        }
    }

    Flickable {
        id: rail
        objectName: "settingsRail"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: 80
        contentHeight: railColumn.height + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: railColumn
            y: 8
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacingSmall

            Repeater {
                id: railRepeater
                // A count, not the entries: a change of language relabels the tiles instead of rebuilding them.
                model: page.menuEntries.length
                delegate: SettingsMenuTile {
                    required property int index
                    readonly property var entry: page.menuEntries[index]
                    objectName: "menuTile_" + entry.key
                    glyph: entry.glyph
                    label: entry.label
                    selected: index === page.selectedSection
                    autofocus: index === 0
                    onTapped: page.selectedSection = index
                    onActiveFocusChanged: {
                        if (activeFocus) {
                            const box = mapToItem(railColumn, 0, 0, width, height)
                            if (box.y < rail.contentY)
                                rail.contentY = box.y
                            else if (box.y + box.height + 16 > rail.contentY + rail.height)
                                rail.contentY = Math.max(0, box.y + box.height + 16 - rail.height)
                        }
                    }
                    onKeyPressed: (event) => {
                        if (KeyClassifier.isBackKey(event.key)) {
                            page.leave()
                        } else if (KeyClassifier.isArrowDownKey(event.key)) {
                            if (index === page.menuEntries.length - 1)
                                return
                            page.selectMenu(index + 1)
                        } else if (KeyClassifier.isArrowUpKey(event.key)) {
                            if (index > 0)
                                page.selectMenu(index - 1)
                        } else if (page.rightToLeft ? KeyClassifier.isArrowLeftKey(event.key)
                                                    : KeyClassifier.isArrowRightKey(event.key)) {
                            page.focusContent()
                        } else {
                            return
                        }
                        event.accepted = true
                    }
                }
            }
        }
    }

    FocusScope {
        id: contentPane
        objectName: "settingsContent"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: rail.right
        anchors.leftMargin: Theme.spacingSmall
        anchors.right: parent.right
        activeFocusOnTab: false
        Keys.onPressed: (event) => page.onContentKey(event)

        Flickable {
            id: scroller
            anchors.fill: parent
            contentHeight: sectionLoader.height + 16 + 80
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Loader {
                id: sectionLoader
                objectName: "settingsSection"
                x: 24
                y: 16
                width: scroller.width - 48
                sourceComponent: page.sections[page.selectedKey] || null
                onLoaded: {
                    scroller.contentY = 0
                    item.width = Qt.binding(() => sectionLoader.width)
                }
            }
        }
    }

    Component { id: generalSection; GeneralSection {} }
    Component { id: languageSection; LanguageSection {} }
    Component { id: subtitleSection; SubtitleSection {} }
    Component { id: contentFilterSection; ContentFilterSection {} }
    Component { id: hideCategoriesSection; HideCategoriesSection {} }
    Component { id: parentalControlSection; ParentalControlSection {} }
    Component { id: storageSection; StorageSection {} }
    Component { id: accountSection; AccountSection {} }
    Component { id: recordingsSection; RecordingsSection {} }
    // The assistant's own settings panel, without a section heading.
    Component {
        id: aiSection
        Loader {
            height: scroller.height - 32
            source: "qrc:/Zelto/Ai/AISettingsScreen.qml"
        }
    }
}

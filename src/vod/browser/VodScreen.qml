import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Vod

// The movie or series catalogue of the active account: the categories at the leading side (in a
// drawer in small windows), the search and filters above a grid of posters.
Page {
    id: page
    objectName: "vodScreen"

    property string routeName
    property var routeArguments: ({})
    /** "movie" on the movies route; any other value is the series catalogue. */
    property string type: routeName === Routes.vodSeries ? "series" : "movie"
    readonly property bool isMovie: type === "movie"
    readonly property bool isTv: DeviceInfoService ? DeviceInfoService.isTv : false
    property bool sidebarHidden: false
    /** Raised 100 ms after the window's size settles, so the layout is worked out once more. */
    property int metricsVersion: 0
    readonly property bool drawerMode: {
        metricsVersion
        return vodGrid.isDrawerMode(isTv, Window.width, Window.height, width)
    }
    readonly property bool portrait: mainArea.height >= mainArea.width
    readonly property string selectedId: isMovie ? VodController.selectedMovieCategoryId : VodController.selectedSeriesCategoryId
    readonly property var categoryColumn: drawerMode ? drawerColumn.item : sideColumn.item
    readonly property bool onTop: page.StackView.view ? page.StackView.status === StackView.Active : true
    property bool firstCategoryFocusScheduled: false
    /** The category tapped last, while the controller reads whether it is locked. */
    property string pendingCategoryId

    function openCategory(categoryId: string) {
        if (isMovie)
            VodController.selectMovieCategory(categoryId)
        else
            VodController.selectSeriesCategory(categoryId)
        if (drawer.opened)
            drawer.close()
    }

    function askPinForLockedCategory(categoryId: string) {
        if (!onTop)
            return
        pinDialog.categoryId = categoryId
        pinDialog.open()
    }

    // The locks are read at every tap: the controller answers with categoryLocked or categoryOpenable.
    function onCategoryTap(category: var) {
        pendingCategoryId = category.id
        VodController.requestCategoryAccess(category.id)
    }

    function focusFirstCategory() {
        if (drawerMode)
            drawer.open()
        else if (categoryColumn)
            categoryColumn.focusFirstCategory()
    }

    function focusGrid(): bool {
        if (gridView.count === 0 || !gridView.visible)
            return false
        gridView.currentIndex = 0
        gridView.positionViewAtBeginning()
        gridView.forceActiveFocus()
        return true
    }

    function goBack() {
        if (drawer.opened)
            drawer.close()
        else
            AppNavigator.pop()
    }

    function toggleSidebarVisibility() {
        sidebarHidden = !sidebarHidden
    }

    background: Rectangle { color: Theme.windowBackground }

    Component.onCompleted: {
        // The search text outlives the page: the field shows what still filters the grid.
        searchField.text = VodController.searchQuery
        Qt.callLater(() => VodController.loadInitialContent(page.isMovie))
    }

    VodGrid {
        id: vodGrid
        controller: VodController
        isMovie: page.isMovie
    }

    Connections {
        target: page.Window.window
        function onWidthChanged() { metricsTimer.restart() }
        function onHeightChanged() { metricsTimer.restart() }
    }

    Timer {
        id: metricsTimer
        interval: 100
        onTriggered: page.metricsVersion++
    }

    // A freshly opened page has its first category row focused, once the list has rows.
    Connections {
        target: page.categoryColumn
        function onRowCountChanged() { d.focusFirstCategoryOnce() }
    }

    QtObject {
        id: d
        function focusFirstCategoryOnce() {
            if (page.firstCategoryFocusScheduled || page.drawerMode || !page.categoryColumn || page.categoryColumn.rowCount === 0)
                return
            page.firstCategoryFocusScheduled = true
            Qt.callLater(() => { if (page.categoryColumn) page.categoryColumn.focusFirstCategory() })
        }
    }

    Connections {
        target: VodController
        function onCategoryUnlocked(categoryId) {
            if (categoryId !== pinDialog.categoryId)
                return
            pinDialog.categoryId = ""
            page.openCategory(categoryId)
        }
        function onCategoryUnlockRefused(categoryId) {
            if (categoryId !== pinDialog.categoryId)
                return
            SnackbarService.show("Error", "Incorrect PIN", SnackbarService.Kind.error)
            pinDialog.open()
        }
        // A locked category chosen without a tap (the first load) asks for the PIN as well.
        function onCategoryLocked(categoryId) {
            const tapped = categoryId === page.pendingCategoryId
            if (tapped)
                page.pendingCategoryId = ""
            if ((tapped || categoryId === page.selectedId) && !pinDialog.opened)
                page.askPinForLockedCategory(categoryId)
        }
        function onCategoryOpenable(categoryId) {
            if (categoryId !== page.pendingCategoryId)
                return
            page.pendingCategoryId = ""
            page.openCategory(categoryId)
        }
    }

    Component {
        id: columnComponent
        VodCategoryColumn {
            isMovie: page.isMovie
            onCategoryChosen: (category) => page.onCategoryTap(category)
            onGridRequested: page.focusGrid()
            onBackRequested: page.goBack()
        }
    }

    TopNavigationLayout {
        id: frame
        anchors.fill: parent
        tab: page.isMovie ? TopNavigationBarController.TopBarTab.movies : TopNavigationBarController.TopBarTab.series
        active: page.onTop
        focus: true

        Loader {
            id: sideColumn
            objectName: "vodSideColumn"
            anchors.left: parent.left
            width: 300
            height: parent.height
            active: !page.drawerMode && !page.sidebarHidden
            visible: active
            sourceComponent: columnComponent
            onLoaded: d.focusFirstCategoryOnce()
        }

        Rectangle {
            id: divider
            anchors.left: sideColumn.right
            width: sideColumn.active ? 1 : 0
            height: parent.height
            visible: sideColumn.active
            color: Theme.whiteAt(0.1)
        }

        FocusScope {
            id: mainArea
            objectName: "vodMainArea"
            anchors.left: sideColumn.active ? divider.right : parent.left
            anchors.right: parent.right
            height: parent.height

            FocusScope {
                id: header
                objectName: "vodHeader"
                readonly property bool narrow: page.drawerMode && page.portrait
                readonly property var order: [toggleButton, searchField, filterBar.chip, filterBar.genre, filterBar.year, filterBar.rating]
                x: Theme.spacingSmall
                y: Theme.spacingSmall
                width: parent.width - 2 * Theme.spacingSmall
                height: narrow ? 96 : 44

                // Left and Right walk along the header; Down goes to the grid.
                Keys.onPressed: (event) => {
                    const forward = Bidi.rightToLeft ? KeyClassifier.isArrowLeftKey(event.key) : KeyClassifier.isArrowRightKey(event.key)
                    const backward = Bidi.rightToLeft ? KeyClassifier.isArrowRightKey(event.key) : KeyClassifier.isArrowLeftKey(event.key)
                    if (KeyClassifier.isArrowDownKey(event.key)) {
                        event.accepted = page.focusGrid()
                        return
                    }
                    if (!forward && !backward)
                        return
                    const current = order.findIndex((item) => item.activeFocus)
                    const next = order[current + (forward ? 1 : -1)]
                    if (current >= 0 && next) {
                        next.forceActiveFocus()
                        event.accepted = true
                    } else if (backward && current === 0 && page.categoryColumn && !page.drawerMode) {
                        page.categoryColumn.focusFirstCategory()
                        event.accepted = true
                    }
                }

                TVFocusable {
                    id: toggleButton
                    objectName: page.drawerMode ? "vodMenuButton" : "vodSidebarToggle"
                    debugLabel: objectName
                    anchors.left: parent.left
                    anchors.top: parent.top
                    width: 44
                    height: 44
                    onTapped: page.drawerMode ? drawer.open() : page.toggleSidebarVisibility()

                    HoverHandler { id: toggleHover }
                    ToolTip.visible: toggleHover.hovered
                    ToolTip.text: page.drawerMode ? qsTr("Menu") : qsTr("Hide/Show Sidebar")

                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.radiusSmall
                        color: FocusStyle.focusFillColor(toggleButton.hasFocus)
                        border.width: FocusStyle.focusBorder(toggleButton.hasFocus).width
                        border.color: FocusStyle.focusBorder(toggleButton.hasFocus).color
                    }
                    Icon {
                        anchors.centerIn: parent
                        codePoint: page.drawerMode || page.sidebarHidden ? Glyphs.menu : Glyphs.dockLeft
                        size: 24
                    }
                }

                TextField {
                    id: searchField
                    objectName: "vodSearchField"
                    anchors.left: toggleButton.right
                    anchors.leftMargin: Theme.spacingSmall
                    anchors.right: header.narrow ? parent.right : filterArea.left
                    anchors.rightMargin: header.narrow ? 0 : Theme.spacingSmall
                    anchors.top: parent.top
                    height: 44
                    placeholderText: qsTr("Search movies & series...")
                    leftPadding: Bidi.rightToLeft ? 44 + voiceSpace : 40
                    rightPadding: Bidi.rightToLeft ? 40 : 44 + voiceSpace
                    readonly property real voiceSpace: voiceButton.visible ? voiceButton.width + 4 : 0
                    font.pixelSize: Theme.fontBody
                    onTextChanged: if (text !== VodController.searchQuery) VodController.searchQuery = text

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        x: Bidi.rightToLeft ? parent.width - width - 12 : 12
                        codePoint: Glyphs.magnify
                        size: 20
                        color: Theme.textMuted
                    }

                    VoiceSearchButton {
                        id: voiceButton
                        fieldId: "vod_search"
                        anchors.verticalCenter: parent.verticalCenter
                        x: Bidi.rightToLeft ? 42 : parent.width - width - 42
                        onWordsRecognized: (words) => searchField.text = words
                    }

                    TVFocusable {
                        id: clearButton
                        objectName: "vodSearchClear"
                        debugLabel: objectName
                        anchors.verticalCenter: parent.verticalCenter
                        x: Bidi.rightToLeft ? 6 : parent.width - width - 6
                        width: 32
                        height: 32
                        canRequestFocus: false
                        onTapped: UiUtilities.clearTextField(searchField)

                        HoverHandler { id: clearHover }
                        ToolTip.visible: clearHover.hovered
                        ToolTip.text: qsTr("Clear")

                        Icon {
                            anchors.centerIn: parent
                            codePoint: Glyphs.close
                            size: 18
                            color: Theme.textMuted
                        }
                    }
                }

                Flickable {
                    id: filterArea
                    anchors.right: header.narrow ? undefined : parent.right
                    anchors.left: header.narrow ? parent.left : undefined
                    anchors.bottom: parent.bottom
                    width: header.narrow ? parent.width : filterBar.width
                    height: 44
                    contentWidth: filterBar.width
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    interactive: contentWidth > width
                    clip: true

                    VodFilterBar {
                        id: filterBar
                        grid: vodGrid
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }

            BusyIndicator {
                objectName: "vodLoading"
                anchors.centerIn: gridView
                running: VodController.isLoading
                visible: running
            }

            Text {
                objectName: "vodNoResults"
                anchors.centerIn: gridView
                visible: !VodController.isLoading && gridView.count === 0
                text: Bidi.directed(qsTr("No results found"))
                textFormat: Text.PlainText
                color: Theme.textMuted
                font.pixelSize: Theme.fontSubtitle
            }

            GridView {
                id: gridView
                objectName: "vodGrid"
                readonly property int columns: {
                    page.metricsVersion
                    return vodGrid.columnsForWidth(mainArea.width)
                }
                readonly property real gap: 12
                readonly property CardGlow cardGlow: CardGlow { objectName: "cardGlow" }

                // More cards once the view is within 500 px of its end, or the focus within three rows of it.
                function showMoreWhenNearTheEnd() {
                    // Nothing more to show, or a page asked for and not built yet.
                    if (count === 0 || count < vodGrid.visibleItemCount || vodGrid.visibleItemCount >= vodGrid.matchCount)
                        return
                    const nearEnd = contentY - originY >= contentHeight - height - 500
                    const focusNearEnd = currentIndex >= count - 3 * columns
                    if (nearEnd || focusNearEnd)
                        vodGrid.showMore()
                }

                anchors.top: header.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.spacingSmall
                visible: !VodController.isLoading && count > 0
                clip: true
                focus: true
                model: vodGrid.items
                cellWidth: width / columns
                cellHeight: (cellWidth - gap) / 0.65 + gap
                cacheBuffer: 350
                keyNavigationWraps: false
                boundsBehavior: Flickable.StopAtBounds
                Keys.priority: Keys.AfterItem
                Keys.onPressed: (event) => {
                    // Up on the first row goes to the header.
                    if (KeyClassifier.isArrowUpKey(event.key) && currentIndex < columns) {
                        searchField.forceActiveFocus()
                        event.accepted = true
                    }
                }
                onContentYChanged: showMoreWhenNearTheEnd()
                onCurrentIndexChanged: showMoreWhenNearTheEnd()
                onCountChanged: if (currentIndex >= count) currentIndex = Math.max(0, count - 1)

                delegate: FocusScope {
                    id: cell
                    required property int index
                    required property var model
                    width: gridView.cellWidth
                    height: gridView.cellHeight
                    focus: GridView.isCurrentItem

                    VodGridCard {
                        objectName: cell.index === 0 ? "FirstGridItem" : "vodCard" + cell.index
                        x: gridView.gap / 2
                        y: gridView.gap / 2
                        width: cell.width - gridView.gap
                        height: cell.height - gridView.gap
                        focus: true
                        itemId: cell.model.id
                        name: cell.model.name || ""
                        img: cell.model.img || ""
                        rating: cell.model.rating || ""
                        year: cell.model.year || ""
                        isMovie: page.isMovie
                        hasLeftEdge: cell.index % gridView.columns === 0 && (page.drawerMode || sideColumn.active)
                        glow: gridView.cardGlow
                        onLeftEdge: page.focusFirstCategory()
                        onHasFocusChanged: if (hasFocus) gridView.currentIndex = cell.index
                    }
                }
            }
        }
    }

    Drawer {
        id: drawer
        objectName: "vodDrawer"
        edge: Bidi.rightToLeft ? Qt.RightEdge : Qt.LeftEdge
        width: Math.min(300, page.width * 0.85)
        height: page.height
        interactive: page.drawerMode
        background: Rectangle { color: Theme.windowBackground }
        onOpened: if (drawerColumn.item) drawerColumn.item.focusFirstCategory()
        onClosed: if (page.drawerMode) toggleButton.forceActiveFocus()

        Loader {
            id: drawerColumn
            anchors.fill: parent
            active: page.drawerMode
            sourceComponent: columnComponent
        }
    }

    PinPadDialog {
        id: pinDialog
        objectName: "vodPinDialog"
        /** The locked category the PIN is asked for. */
        property string categoryId
        title: qsTr("Enter PIN")
        // The controller checks the PIN: it never comes to the interface.
        requiresPin: false
        onSubmitted: (pin) => VodController.requestUnlock(categoryId, pin)
    }
}

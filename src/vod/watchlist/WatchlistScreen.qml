import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Accounts
import Zelto.Core
import Zelto.Vod

// The titles the user keeps, movies and series in two tabs of posters: a card opens the title's
// detail page, its button takes the title off the list. Follows the watch list live.
Page {
    id: page
    objectName: "watchlistScreen"

    property string routeName
    property var routeArguments: ({})

    function openDetail(entry: var) {
        AppNavigator.pushNamed(Routes.mediaDetail, {
            movieId: entry.mediaId,
            isMovie: entry.isMovie,
            name: entry.mediaName,
            image: entry.mediaImage,
            resumePosition: entry.positionSeconds
        })
    }

    function focusFirstCard() {
        const first = moviesTab.count > 0 ? moviesTab.firstCard : null
        if (first && first.activeFocus)
            return
        if (first && first.canRequestFocus && swipe.currentIndex === 0)
            first.forceActiveFocus()
        else if (!first && backButton.canRequestFocus)
            backButton.forceActiveFocus()
    }

    background: Rectangle { color: Theme.windowBackground }

    Component.onCompleted: firstCardTimer.restart()
    // Back from a title's page, the focus returns to the list.
    StackView.onActivated: firstCardTimer.restart()

    // The page is rebuilt for every change of the list; the first card takes the focus 300 ms later.
    Connections {
        target: WatchlistController
        function onEntriesChanged() { firstCardTimer.restart() }
    }

    Timer {
        id: firstCardTimer
        interval: 300
        onTriggered: page.focusFirstCard()
    }

    Column {
        id: titleBar
        width: parent.width
        spacing: Theme.spacingSmall
        topPadding: Theme.spacing

        Row {
            x: Theme.spacing
            width: parent.width - 2 * Theme.spacing
            spacing: Theme.spacing
            height: 44

            TVFocusable {
                id: backButton
                objectName: "watchlistBack"
                debugLabel: objectName
                width: 44
                height: 44
                onTapped: AppNavigator.pop()
                onKeyPressed: (event) => {
                    if (KeyClassifier.isArrowDownKey(event.key)) {
                        tabBar.forceActiveFocus()
                        event.accepted = true
                    }
                }

                Rectangle {
                    anchors.fill: parent
                    radius: 22
                    color: FocusStyle.focusFillColor(backButton.hasFocus)
                    border.width: FocusStyle.focusBorder(backButton.hasFocus).width
                    border.color: FocusStyle.focusBorder(backButton.hasFocus).color
                }
                Icon {
                    anchors.centerIn: parent
                    codePoint: Glyphs.arrowLeft
                    size: 24
                    rotation: Bidi.rightToLeft ? 180 : 0
                }
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - backButton.width - parent.spacing
                text: Bidi.directed(qsTr("Watchlist"))
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontHeadline
                font.bold: true
                elide: Text.ElideRight
            }
        }

        TabBar {
            id: tabBar
            objectName: "watchlistTabs"
            width: parent.width
            currentIndex: swipe.currentIndex
            onCurrentIndexChanged: swipe.currentIndex = currentIndex
            Keys.onPressed: (event) => {
                if (KeyClassifier.isArrowDownKey(event.key)) {
                    const tab = swipe.currentIndex === 0 ? moviesTab : seriesTab
                    event.accepted = tab.focusGrid()
                } else if (KeyClassifier.isArrowUpKey(event.key)) {
                    backButton.forceActiveFocus()
                    event.accepted = true
                }
            }

            // The bar itself takes the focus from above: its current tab shows it.
            TabButton {
                objectName: "watchlistMoviesTab"
                text: Bidi.directed(qsTr("movies"))
                focusPolicy: Qt.StrongFocus
                FocusFrame { shown: parent.activeFocus || (tabBar.activeFocus && parent.checked) }
            }
            TabButton {
                objectName: "watchlistSeriesTab"
                text: Bidi.directed(qsTr("series"))
                focusPolicy: Qt.StrongFocus
                FocusFrame { shown: parent.activeFocus || (tabBar.activeFocus && parent.checked) }
            }
        }
    }

    // Only the chosen tab's page is there: the arrows never reach the other one, in either direction.
    StackLayout {
        id: swipe
        objectName: "watchlistPages"
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true

        WatchlistTab {
            id: moviesTab
            movies: true
            emptyText: qsTr("No movies in watchlist")
            onOpenRequested: (entry) => page.openDetail(entry)
            onUpRequested: tabBar.forceActiveFocus()
        }
        WatchlistTab {
            id: seriesTab
            movies: false
            emptyText: qsTr("No series in watchlist")
            onOpenRequested: (entry) => page.openDetail(entry)
            onUpRequested: tabBar.forceActiveFocus()
        }
    }

    component WatchlistTab: FocusScope {
        id: tab

        required property bool movies
        /** Already translated. */
        property string emptyText
        /** The poster of the tab's first card, while there is one. */
        property Item firstCard: null

        readonly property int count: entries.count

        signal openRequested(var entry)
        signal upRequested()

        function focusGrid(): bool {
            if (grid.count === 0)
                return false
            grid.currentIndex = 0
            grid.forceActiveFocus()
            return true
        }

        WatchlistTabModel {
            id: entries
            watchlist: WatchlistController
            movies: tab.movies
        }

        Column {
            objectName: tab.movies ? "watchlistMoviesEmpty" : "watchlistSeriesEmpty"
            anchors.centerIn: parent
            visible: entries.count === 0
            spacing: Theme.spacing
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: tab.movies ? Glyphs.movieOpen : Glyphs.televisionClassic
                size: 72
                color: Theme.textMuted
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Bidi.directed(tab.emptyText)
                textFormat: Text.PlainText
                color: Theme.textMuted
                font.pixelSize: Theme.fontSubtitle
            }
        }

        GridView {
            id: grid
            objectName: tab.movies ? "watchlistMoviesGrid" : "watchlistSeriesGrid"
            readonly property int columns: entries.columnsForWidth(width)
            anchors.fill: parent
            anchors.margins: Theme.spacing
            visible: count > 0
            clip: true
            focus: true
            model: entries
            cellWidth: width / columns
            cellHeight: cellWidth / 0.65
            cacheBuffer: 350
            boundsBehavior: Flickable.StopAtBounds
            Keys.priority: Keys.AfterItem
            Keys.onPressed: (event) => {
                if (KeyClassifier.isArrowUpKey(event.key) && currentIndex < columns) {
                    tab.upRequested()
                    event.accepted = true
                }
            }

            delegate: FocusScope {
                id: cell
                required property int index
                required property var model
                function claimFirst() {
                    if (index === 0)
                        tab.firstCard = poster
                }
                onIndexChanged: claimFirst()
                Component.onCompleted: claimFirst()
                readonly property var entry: ({
                    mediaId: model.mediaId, isMovie: model.isMovie, mediaName: model.mediaName,
                    mediaImage: model.mediaImage, positionSeconds: model.positionSeconds
                })
                width: grid.cellWidth
                height: grid.cellHeight
                focus: GridView.isCurrentItem

                // Enter, Space and Return act once per press: not again on its repeats or its release.
                function actsOn(event: var): bool {
                    const key = event.key
                    return key === Qt.Key_Enter || key === Qt.Key_Return || key === Qt.Key_Space
                }

                Column {
                    x: Theme.spacingSmall / 2
                    y: Theme.spacingSmall / 2
                    width: parent.width - Theme.spacingSmall
                    height: parent.height - Theme.spacingSmall
                    spacing: Theme.spacingTiny

                    TVFocusable {
                        id: poster
                        objectName: (tab.movies ? "watchlistMovie" : "watchlistSeries") + cell.index
                        debugLabel: objectName
                        width: parent.width
                        height: parent.height - textRow.height - parent.spacing
                        focus: true
                        onTapped: tab.openRequested(cell.entry)
                        onHasFocusChanged: if (hasFocus) grid.currentIndex = cell.index
                        onKeyPressed: (event) => {
                            if (cell.actsOn(event)) {
                                if (!event.isAutoRepeat)
                                    tab.openRequested(cell.entry)
                                event.accepted = true
                            } else if (KeyClassifier.isArrowDownKey(event.key)) {
                                removeButton.forceActiveFocus()
                                event.accepted = true
                            }
                        }

                        FocusGlow {
                            anchors.fill: parent
                            radius: Theme.radius
                            shadows: FocusStyle.focusGlowShadows(poster.hasFocus)
                        }

                        PosterImage {
                            anchors.fill: parent
                            source: VodController.posterUrl(cell.model.mediaImage || "")
                            fallbackGlyph: tab.movies ? Glyphs.movieOpen : Glyphs.televisionClassic
                        }

                        Rectangle {
                            anchors.fill: parent
                            gradient: Gradient {
                                GradientStop { position: 0.5; color: "transparent" }
                                GradientStop { position: 1; color: Theme.withOpacity(Theme.posterShade, 0.8) }
                            }
                        }

                        Icon {
                            anchors.centerIn: parent
                            codePoint: Glyphs.playCircle
                            size: 48
                            color: Theme.whiteAt(0.85)
                        }

                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 4
                            color: Theme.whiteAt(0.2)
                            Rectangle {
                                objectName: "watchProgress"
                                width: parent.width * cell.model.progress
                                height: parent.height
                                color: Theme.focus
                            }
                        }

                        Rectangle {
                            anchors.fill: parent
                            radius: Theme.radius
                            color: "transparent"
                            border.width: FocusStyle.focusBorder(poster.hasFocus).width
                            border.color: FocusStyle.focusBorder(poster.hasFocus).color
                            Behavior on border.color { ColorAnimation { duration: 200 } }
                        }
                    }

                    Item {
                        id: textRow
                        width: parent.width
                        height: 52

                        Column {
                            anchors.left: parent.left
                            anchors.right: removeButton.left
                            anchors.rightMargin: Theme.spacingTiny
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2

                            Text {
                                width: parent.width
                                text: Bidi.directed(cell.model.mediaName || "")
                                textFormat: Text.PlainText
                                color: Theme.text
                                font.pixelSize: Theme.fontSmall
                                font.bold: true
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Row {
                                spacing: Theme.spacingTiny
                                Icon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    codePoint: Glyphs.clockOutline
                                    size: 12
                                    color: Theme.textMuted
                                }
                                Text {
                                    objectName: "watchedMinutes"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: Bidi.directed(cell.model.watchedMinutes + "m")
                                    textFormat: Text.PlainText
                                    color: Theme.textMuted
                                    font.pixelSize: Theme.fontCaption
                                }
                            }
                        }

                        TVFocusable {
                            id: removeButton
                            objectName: "watchlistRemove" + cell.index
                            debugLabel: objectName
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36
                            height: 36
                            onTapped: entries.removeAt(cell.index)
                            onKeyPressed: (event) => {
                                if (cell.actsOn(event)) {
                                    if (!event.isAutoRepeat)
                                        entries.removeAt(cell.index)
                                    event.accepted = true
                                } else if (KeyClassifier.isArrowUpKey(event.key)) {
                                    poster.forceActiveFocus()
                                    event.accepted = true
                                }
                            }

                            HoverHandler { id: removeHover }
                            ToolTip.visible: removeHover.hovered
                            ToolTip.text: qsTr("remove_watchlist")

                            Rectangle {
                                anchors.fill: parent
                                radius: width / 2
                                color: removeButton.hasFocus ? Theme.withOpacity(Theme.danger, 0.2) : "transparent"
                                border.width: 2
                                border.color: removeButton.hasFocus ? Theme.danger : "transparent"
                            }
                            Icon {
                                anchors.centerIn: parent
                                codePoint: Glyphs.trashCan
                                size: 20
                                color: Theme.danger
                            }
                        }
                    }
                }
            }
        }
    }
}

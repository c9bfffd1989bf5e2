import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// The three main cards: side by side in a landscape window (shorter as the rows below appear),
// one below the other in a portrait one, each with its own key table.
Item {
    id: cards

    /** The dashboard page: its nodes, key tables and moves. */
    required property Item screen

    readonly property bool portrait: screen.portrait
    readonly property int rowsShown: (screen.showContinueWatching ? 1 : 0) + (screen.showRecommendations ? 1 : 0)
    readonly property real landscapeHeight: rowsShown === 0 ? 500 : rowsShown === 1 ? 380 : 260
    readonly property real spacing: portrait ? 14 : 20

    height: portrait ? 3 * 200 + 2 * 14 : animatedHeight
    property real animatedHeight: landscapeHeight
    Behavior on animatedHeight { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

    readonly property var blocks: [
        { card: "MainCard_Live", reload: "MainCard_LiveReload", glyph: Glyphs.televisionClassic, title: qsTr("live_tv") },
        { card: "MainCard_Movies", reload: "MainCard_MoviesReload", glyph: Glyphs.movieOpen, title: qsTr("movies") },
        { card: "MainCard_Series", reload: "MainCard_SeriesReload", glyph: Glyphs.filmstripBoxMultiple, title: qsTr("series") }
    ]

    function countOf(index) {
        return index === 0 ? DashboardRows.liveCategoryCount
             : index === 1 ? DashboardRows.movieCategoryCount : DashboardRows.seriesCategoryCount
    }
    function busyOf(index) {
        return index === 0 ? DashboardScreenState.isUpdatingLive
             : index === 1 ? DashboardScreenState.isUpdatingMovies : DashboardScreenState.isUpdatingSeries
    }
    function activate(index) {
        if (index === 0)
            screen.navigateToLiveChannels()
        else if (index === 1)
            screen.navigateToMovies()
        else
            screen.navigateToSeries()
    }
    function reload(index) {
        if (index === 0)
            DashboardScreenState.requestLiveCategoriesReload()
        else if (index === 1)
            DashboardScreenState.requestMovieCategoriesReload()
        else
            DashboardScreenState.requestSeriesCategoriesReload()
    }

    // The key tables, written left to right.
    function cardMoves(index) {
        if (portrait)
            return { up: index === 0 ? "AppBar_Reload" : blocks[index - 1].reload, down: blocks[index].reload }
        return {
            left: index === 0 ? "Sidebar_0" : blocks[index - 1].card,
            right: index === 2 ? "stay" : blocks[index + 1].card,
            up: ["AppBar_Reload", "AppBar_Users", "AppBar_SwitchUser"][index],
            down: blocks[index].reload
        }
    }
    function reloadMoves(index) {
        const below = () => screen.firstRowBelow()
        if (portrait)
            return { up: blocks[index].card, down: index === 2 ? below : blocks[index + 1].card }
        return {
            left: index === 0 ? "Sidebar_0" : blocks[index - 1].reload,
            right: index === 2 ? "stay" : blocks[index + 1].reload,
            up: blocks[index].card,
            down: below
        }
    }

    Repeater {
        // A count, not the blocks: a change of language relabels the cards instead of rebuilding
        // them, so a card neither loses the focus nor takes it back from the page on top.
        model: cards.blocks.length
        delegate: DashboardMainCard {
            required property int index
            readonly property var modelData: cards.blocks[index]
            readonly property real landscapeWidth: (cards.width - 2 * cards.spacing) / 3
            readonly property real start: cards.portrait ? 0 : index * (landscapeWidth + cards.spacing)
            // Positions are not mirrored by themselves.
            x: cards.LayoutMirroring.enabled ? cards.width - start - width : start
            y: cards.portrait ? index * (200 + cards.spacing) : 0
            width: cards.portrait ? cards.width : landscapeWidth
            height: cards.portrait ? 200 : cards.height
            glyph: modelData.glyph
            title: modelData.title
            narrow: cards.screen.narrowPortrait
            categoryCount: cards.countOf(index)
            busy: cards.busyOf(index)
            card.debugLabel: modelData.card
            card.focusNode: cards.screen.node(modelData.card)
            card.autofocus: index === 0 && !cards.portrait
            reloadButton.debugLabel: modelData.reload
            reloadButton.focusNode: cards.screen.node(modelData.reload)
            onActivated: cards.activate(index)
            onReloadRequested: cards.reload(index)
            onCardKey: (event) => cards.screen.applyKeys(event, cards.cardMoves(index))
            onReloadKey: (event) => cards.screen.applyKeys(event, cards.reloadMoves(index))
        }
    }
}

import QtQuick
import Zelto.Core

/* The seasons of the open series as chips and the chosen season's episodes as a row of cards. */
Column {
    id: section

    property var controller
    property var previews
    property string seriesName
    property int previewDelayMs: 3000

    readonly property var seasons: controller.seasons
    readonly property int selectedIndex: controller.selectedSeasonIndex
    readonly property var episodes: selectedIndex >= 0 && selectedIndex < seasons.length ? seasons[selectedIndex].episodes : []
    readonly property int seasonNumber: selectedIndex >= 0 && selectedIndex < seasons.length ? seasons[selectedIndex].seasonNumber : 1

    spacing: Theme.spacing

    // The cards stay while their season's episodes are updated (pictures and plots arriving), so
    // the focus and a running preview stay where they are; other episodes get fresh cards.
    property string shownEpisodeIds: ""
    function showEpisodes() {
        const ids = episodes.map(episode => String(episode.id)).join(",")
        if (ids === shownEpisodeIds)
            return
        shownEpisodeIds = ids
        episodeRow.model = 0
        episodeRow.model = episodes.length
    }
    onEpisodesChanged: showEpisodes()
    Component.onCompleted: showEpisodes()

    /** Takes the focus from above the section: the selected season's chip. False while there are no seasons. */
    function focusSelectedSeason() {
        if (!chips.visible)
            return false
        chips.currentIndex = selectedIndex
        SpatialNavigation.focusItem(chips)
        return true
    }

    Row {
        spacing: Theme.spacingSmall
        Icon { codePoint: Glyphs.playlistPlay; size: 22; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
        Text { text: Bidi.directed(qsTr("seasons_and_episodes")); color: Theme.text; font.bold: true; font.pixelSize: Theme.fontHeading }
    }

    Item {
        width: parent.width
        height: 100
        visible: section.seasons.length === 0
        Text { anchors.centerIn: parent; text: Bidi.directed("No episodes available."); color: Theme.textMuted; font.pixelSize: Theme.fontBody }
    }

    ListView {
        id: chips
        objectName: "seasonChips"
        visible: section.seasons.length > 0
        width: parent.width
        height: 40
        orientation: ListView.Horizontal
        spacing: Theme.spacingSmall
        model: section.seasons
        delegate: TVFocusable {
            id: chip
            required property var modelData
            required property int index
            objectName: "seasonChip_" + index
            readonly property bool selected: index === section.selectedIndex
            width: chipText.implicitWidth + 32
            height: 40
            onTapped: section.controller.selectedSeasonIndex = index
            TapHandler { onTapped: chip.triggerTap() }
            // Into the row at its current card, with the page scrolled to show the row.
            onKeyPressed: (event) => {
                if (KeyClassifier.isArrowDownKey(event.key) && episodeRow.visible) {
                    SpatialNavigation.focusItem(episodeRow)
                    event.accepted = true
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: chip.selected ? Theme.accent : Theme.withOpacity(Theme.text, 0.1)
                border.width: 2
                border.color: chip.hasFocus ? Theme.focus : "transparent"
            }
            Text {
                id: chipText
                anchors.centerIn: parent
                text: Bidi.directed(qsTr("season") + " " + chip.modelData.seasonNumber)
                color: chip.selected ? Theme.textOnAccent : Theme.text
                font.pixelSize: Theme.fontBody
            }
        }
    }

    Text {
        objectName: "seasonShowing"
        visible: section.seasons.length > 0
        text: Bidi.directed("Showing: " + qsTr("season") + " " + section.seasonNumber)
        color: Theme.textMuted
        font.pixelSize: Theme.fontCaption
    }

    Item {
        width: parent.width
        height: 80
        visible: section.seasons.length > 0 && section.episodes.length === 0
        Text { anchors.centerIn: parent; text: Bidi.directed("No episodes in this season."); color: Theme.textMuted; font.pixelSize: Theme.fontBody }
    }

    ListView {
        id: episodeRow
        objectName: "episodeRow"
        visible: section.episodes.length > 0
        width: parent.width
        height: 265
        orientation: ListView.Horizontal
        spacing: Theme.spacing
        clip: true
        keyNavigationEnabled: true
        model: 0
        delegate: EpisodeCard {
            required property int index
            objectName: "ep_" + episode.id
            episode: section.episodes[index] || ({})
            seasonNumber: section.seasonNumber
            seriesName: section.seriesName
            controller: section.controller
            previews: section.previews
            previewDelayMs: section.previewDelayMs
            onActiveFocusChanged: if (activeFocus) episodeRow.currentIndex = index
        }
    }
}

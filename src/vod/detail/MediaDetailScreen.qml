import QtQuick
import QtQuick.Controls
import Zelto.Accounts
import Zelto.Core
import Zelto.Vod

/*
    The page of "/media_detail": one movie or series over its backdrop, with the poster, the facts,
    Play or Resume, the watchlist, the cast, the seasons and episodes and a row of similar titles.
    The detail lives in the catalogue controller, which holds one title at a time: a page that shows
    again after another detail page was closed reloads its own title when another one is held.
*/
Page {
    id: screen
    objectName: "mediaDetailScreen"

    property string routeName
    property var routeArguments: ({})
    property var controller: VodController
    property var previews: EpisodePreviewManager
    /** How long after the first frame the first control takes the focus. */
    property int focusDelayMs: 300
    /** How long a user rests on an episode before its preview starts. */
    property int previewDelayMs: 3000

    readonly property var args: routeArguments || ({})
    readonly property string movieId: args.movieId !== undefined && args.movieId !== null && String(args.movieId).length > 0
                                      ? String(args.movieId) : String(controller.selectedMediaId)
    // Read once: a page does not change kind when the detail arrives.
    property bool isMovie: true
    readonly property var detail: {
        const held = isMovie ? controller.movieDetail : controller.seriesDetail
        return held && String(controller.selectedMediaId) === movieId ? held : null
    }
    readonly property bool compact: !Theme.tv && height >= width
    readonly property string displayTitle: args.name ? String(args.name) : (detail && detail.name ? detail.name : "Unknown")
    readonly property string posterPath: detail && detail.cover ? detail.cover : (args.image ? String(args.image) : "")
    readonly property string backdropPath: detail && detail.backdrop ? detail.backdrop : posterPath
    readonly property string ratingText: {
        const text = detail ? detail.rating : (args.rating !== undefined && args.rating !== null ? String(args.rating) : "0")
        const number = Number(text)
        return text.length > 0 && !isNaN(number) ? number.toFixed(1) : text
    }
    readonly property string yearText: detail ? detail.releaseDate : (args.year ? String(args.year) : "")
    readonly property string itemName: args.name ? String(args.name) : displayTitle
    readonly property string plotText: detail && detail.plot ? detail.plot : qsTr("no_description_available")
    readonly property var resumeEpisode: {
        d.watchVersion
        controller.seasons
        return isMovie ? ({}) : controller.resumeEpisodeOf(movieId)
    }
    readonly property bool hasResume: resumeEpisode.id !== undefined
    readonly property bool inWatchlist: { d.watchVersion; return controller.isInWatchlist(isMovie, movieId) }

    background: Rectangle { color: Theme.videoBackground }

    function readKind() {
        const value = args.isMovie
        if (typeof value === "boolean")
            return value
        if (typeof value === "string" && value.toLowerCase() === "true")
            return true
        return controller.movieDetail !== null && controller.movieDetail !== undefined
    }

    /** Loads the page's own title unless the controller holds it already. */
    function ensureLoaded() {
        // Checked as text: a playlist's 64-bit id does not survive a JavaScript number.
        if (!/^[1-9][0-9]*$/.test(movieId.trim()))
            return
        if (controller.holdsDetailOf(isMovie, movieId) && (isMovie || controller.seasons.length > 0))
            return
        if (isMovie)
            controller.openMovieDetails(movieId)
        else
            controller.openSeriesDetails(movieId, args.name ? String(args.name) : (detail ? detail.name : ""))
    }

    function focusPrimaryAction() {
        if (d.primary.hasFocus || backNode.hasFocus)
            return
        if (d.primary.requestFocus())
            d.placedFocus = d.primary
        else
            backNode.requestFocus()
    }

    function play() {
        if (isMovie)
            controller.playTitle(true, movieId, itemName, args.image ? String(args.image) : posterPath)
        else if (hasResume)
            controller.playEpisodeWithId(resumeEpisode.id, itemName)
    }

    QtObject {
        id: d
        property int watchVersion: 0
        readonly property FocusNode primary: screen.isMovie || screen.hasResume ? playNode : watchlistNode
        /** Where the page put the focus, until the user moves it: Resume, arriving later, takes it over. */
        property FocusNode placedFocus: null
        // Later: the new primary's button shows in the same change.
        onPrimaryChanged: if (placedFocus) Qt.callLater(movePlacedFocus)
        function movePlacedFocus() {
            if (placedFocus && placedFocus.hasFocus && primary.requestFocus())
                placedFocus = primary
        }
    }

    Connections {
        target: d.placedFocus
        function onHasFocusChanged() {
            if (!d.placedFocus.hasFocus)
                d.placedFocus = null
        }
    }

    FocusNode { id: backNode }
    FocusNode { id: playNode }
    FocusNode { id: watchlistNode }

    Connections {
        target: WatchlistController
        function onEntriesChanged() { d.watchVersion++ }
    }

    Component.onCompleted: {
        isMovie = readKind()
        Qt.callLater(() => { ensureLoaded(); focusTimer.restart() })
    }
    Component.onDestruction: previews.stop()

    // Back from a detail page stacked on this one, or from the player.
    StackView.onActivated: ensureLoaded()
    StackView.onDeactivating: previews.stop()

    Timer { id: focusTimer; interval: screen.focusDelayMs; onTriggered: screen.focusPrimaryAction() }

    // The backdrop stays put behind the scrolling content.
    Image {
        id: backdrop
        objectName: "detailBackdrop"
        anchors.fill: parent
        source: screen.controller.posterUrl(screen.backdropPath)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.3; color: Theme.withOpacity(Theme.videoBackground, 0.3) }
            GradientStop { position: 0.5; color: Theme.withOpacity(Theme.videoBackground, 0.7) }
            GradientStop { position: 0.7; color: Theme.videoBackground }
        }
    }

    Flickable {
        id: scroller
        objectName: "detailScroller"
        anchors.fill: parent
        contentHeight: column.height + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: screen.compact ? 16 : 32
            width: scroller.width - 2 * x
            spacing: 32
            topPadding: screen.compact ? 70 : 120

            Row {
                id: header
                width: parent.width
                spacing: screen.compact ? 16 : 24

                Rectangle {
                    id: poster
                    width: screen.compact ? 120 : 180
                    height: screen.compact ? 180 : 270
                    radius: Theme.radiusLarge
                    color: Theme.fallbackSurface
                    clip: true
                    Image {
                        id: posterImage
                        objectName: "detailPoster"
                        anchors.fill: parent
                        source: screen.controller.posterUrl(screen.posterPath)
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    BusyIndicator { anchors.centerIn: parent; running: posterImage.status === Image.Loading }
                    Icon {
                        anchors.centerIn: parent
                        visible: posterImage.status === Image.Error || screen.posterPath.length === 0
                        codePoint: Glyphs.movieOpen; size: 48; color: Theme.textMuted
                    }
                }

                Column {
                    width: header.width - poster.width - header.spacing
                    spacing: 10

                    Text {
                        objectName: "detailTitle"
                        width: parent.width
                        text: Bidi.directed(screen.displayTitle)
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.bold: true
                        font.pixelSize: screen.compact ? Theme.fontHeadline : Theme.fontDisplay
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }

                    Row {
                        spacing: 6
                        Icon { codePoint: Glyphs.star; size: 18; color: Theme.accent; anchors.verticalCenter: parent.verticalCenter }
                        Text { objectName: "detailRating"; text: screen.ratingText; textFormat: Text.PlainText; color: Theme.text; font.pixelSize: Theme.fontSubtitle }
                        Text { visible: screen.yearText.length > 0; text: "•"; color: Theme.textMuted; font.pixelSize: Theme.fontSubtitle }
                        Text { objectName: "detailYear"; visible: screen.yearText.length > 0; text: screen.yearText; textFormat: Text.PlainText; color: Theme.text; font.pixelSize: Theme.fontSubtitle }
                    }

                    Flow {
                        width: parent.width
                        spacing: 6
                        visible: screen.detail !== null
                        Repeater {
                            model: screen.detail ? screen.controller.genres.slice(0, 4) : []
                            Rectangle {
                                required property string modelData
                                width: chip.implicitWidth + 16; height: chip.implicitHeight + 8
                                radius: height / 2
                                color: Theme.withOpacity(Theme.text, 0.12)
                                Text { id: chip; anchors.centerIn: parent; text: Bidi.directed(modelData.trim()); textFormat: Text.PlainText; color: Theme.text; font.pixelSize: Theme.fontCaption }
                            }
                        }
                    }

                    Row {
                        visible: screen.detail !== null && screen.detail.director.length > 0
                        spacing: 6
                        Icon { codePoint: Glyphs.account; size: 16; color: Theme.textMuted }
                        Text { text: Bidi.directed("Dir: " + (screen.detail ? screen.detail.director : "")); textFormat: Text.PlainText; color: Theme.textMuted; font.pixelSize: Theme.fontBody }
                    }

                    Text {
                        objectName: "detailPlot"
                        width: parent.width
                        text: Bidi.directed(screen.plotText)
                        textFormat: Text.PlainText
                        color: Theme.text
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                        font.pixelSize: Theme.fontBody
                    }

                    Row {
                        id: actions
                        width: parent.width
                        spacing: screen.compact ? 8 : 12

                        DetailActionButton {
                            id: playButton
                            objectName: screen.isMovie ? (screen.compact ? "media_play_btn_mobile" : "media_play_btn_full")
                                                       : (screen.compact ? "media_resume_btn_mobile" : "media_resume_btn_full")
                            visible: screen.isMovie || screen.hasResume
                            focusNode: playNode
                            filled: true
                            codePoint: Glyphs.play
                            label: screen.compact ? "" : (screen.isMovie ? "Play" : qsTr("resume"))
                            width: Math.max(120, actions.width - watchlistButton.width - (resumeLabel.visible ? resumeLabel.implicitWidth + actions.spacing : 0)
                                                 - (downloadButton.visible ? downloadButton.width + actions.spacing : 0) - actions.spacing)
                            onTapped: screen.play()
                            KeyNavigation.right: watchlistButton
                            KeyNavigation.up: backButton
                        }

                        DetailActionButton {
                            id: watchlistButton
                            objectName: screen.compact ? "media_watchlist_btn_mobile" : "media_watchlist_btn_full"
                            focusNode: watchlistNode
                            codePoint: screen.inWatchlist ? Glyphs.check : Glyphs.plus
                            accentOutline: screen.inWatchlist
                            label: screen.compact ? "" : (screen.inWatchlist ? qsTr("remove_watchlist") : qsTr("watchlist"))
                            tooltip: screen.inWatchlist ? qsTr("remove_watchlist") : qsTr("watchlist")
                            onTapped: screen.controller.toggleWatchlist(screen.isMovie, screen.movieId, screen.itemName,
                                                                        screen.args.image ? String(screen.args.image) : screen.posterPath)
                            KeyNavigation.left: playButton.visible ? playButton : null
                            KeyNavigation.right: downloadButton.visible ? downloadButton : null
                            KeyNavigation.up: backButton
                        }

                        // Follows the title's download: idle, running with its progress, or paused.
                        DetailActionButton {
                            id: downloadButton
                            objectName: "media_download_btn"
                            readonly property string url: visible ? screen.controller.movieStreamUrlOf(screen.movieId, screen.itemName) : ""
                            readonly property var download: DownloadsHost.downloadOf(url)
                            visible: screen.isMovie && DownloadsHost.available
                            codePoint: download && download.paused ? Glyphs.pause : Glyphs.download
                            accentOutline: download !== null
                            label: download && !download.paused ? (download.progress * 100).toFixed(0) + "%" : ""
                            tooltip: qsTr("Download")
                            onTapped: if (download === null && url.length > 0)
                                          DownloadsHost.saveVideoDownload(url, screen.itemName.replace(/[\\/:*?"<>|]/g, "_") + ".mp4")
                            KeyNavigation.left: watchlistButton
                            KeyNavigation.up: backButton
                        }

                        Text {
                            id: resumeLabel
                            objectName: "resumeLabel"
                            visible: !screen.isMovie && screen.hasResume
                            anchors.verticalCenter: parent.verticalCenter
                            text: screen.hasResume ? Bidi.directed("S" + screen.resumeEpisode.seasonNumber + " E" + screen.resumeEpisode.episodeNum) : ""
                            color: Theme.accent
                            font.bold: true
                            font.pixelSize: Theme.fontSubtitle
                        }
                    }
                }
            }

            DetailCastSection {
                width: parent.width
                controller: screen.controller
                titleId: screen.movieId
                title: screen.displayTitle
                description: screen.detail && screen.detail.plot ? screen.detail.plot : ""
                isMovie: screen.isMovie
                // Left to the geometry, Down from an entry as wide as the page would pass the season
                // chips for whichever episode lies nearest its middle.
                focusBelow: screen.isMovie ? null : () => seasonsSection.focusSelectedSeason()
            }

            SeasonsEpisodesSection {
                id: seasonsSection
                width: parent.width
                visible: !screen.isMovie
                controller: screen.controller
                previews: screen.previews
                previewDelayMs: screen.previewDelayMs
                seriesName: screen.displayTitle
            }

            DetailSimilarSection {
                width: parent.width
                controller: screen.controller
                isMovie: screen.isMovie
                movieId: screen.movieId
                detail: screen.detail
                pageActive: screen.StackView.status === StackView.Active || screen.StackView.view === null
            }
        }
    }

    TVFocusable {
        id: backButton
        objectName: "detailBackButton"
        focusNode: backNode
        x: 16; y: 24
        width: screen.compact ? 44 : 56; height: width
        onTapped: screen.StackView.view ? screen.StackView.view.pop() : undefined
        onKeyPressed: (event) => {
            if (event.key === Qt.Key_Down) {
                d.primary.requestFocus()
                event.accepted = true
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.withOpacity(Theme.videoBackground, 0.5)
            border.width: 2
            border.color: backButton.hasFocus ? Theme.accent : "transparent"
            Behavior on border.color { ColorAnimation { duration: 200 } }
            Icon { anchors.centerIn: parent; codePoint: Glyphs.arrowLeft; size: 26; color: Theme.text }
        }
    }
}

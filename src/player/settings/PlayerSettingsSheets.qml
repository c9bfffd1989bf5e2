pragma Singleton
import QtQuick
import Zelto.Core
import Zelto.Player

// Opens the player's settings and subtitle sheets over the window of the screen that asks.
QtObject {
    function make(file, context, properties) {
        const component = Qt.createComponent(file)
        if (component.status !== Component.Ready) {
            console.error("[PlayerSettings] " + component.errorString())
            return null
        }
        return component.createObject(context, properties)
    }

    function opened(popup) {
        if (popup)
            popup.open()
        return popup
    }

    /** Shows the Video Settings sheet for @p controller's engine; returns the sheet at once. */
    function showVideoSettings(context, controller) {
        return opened(make("VideoSettingsSheet.qml", context, { controller: controller, host: context }))
    }

    /** The External Video page's "Open Local File": a video file of the twelve types, played at once. */
    function pickLocalVideo(context, controller) {
        const subtitles = controller.subtitles
        if (subtitles)
            subtitles.isSubtitleBusy = true
        const dialog = make("PickedFileDialog.qml", context, { nameFilters: PickedFiles.videoNameFilters() })
        if (!dialog) {
            if (subtitles)
                subtitles.isSubtitleBusy = false
            SnackbarService.show("Error", "Failed to pick video file", SnackbarService.Kind.error)
            return
        }
        dialog.picked.connect((path) => {
            if (path.length > 0) {
                controller.playLocalVideoFromQml(path)
            } else {
                SnackbarService.show("Error", "Failed to pick video file", SnackbarService.Kind.error)
                if (controller.subtitles)
                    controller.subtitles.isSubtitleBusy = false
            }
        })
        dialog.dismissed.connect(() => {
            if (controller.subtitles)
                controller.subtitles.isSubtitleBusy = false
        })
        dialog.pick("Failed to pick video file")
    }

    /** The External Video page's "Open Network Stream": asks for a URL and plays a non-empty one. */
    function openNetworkStream(context, controller) {
        const dialog = make("qrc:/Zelto/Player/external/VideoUrlDialog.qml", context, {})
        if (!dialog)
            return null
        dialog.finished.connect((url) => {
            if (url.length > 0)
                controller.playNetworkVideoFromQml(url)
        })
        dialog.open()
        return dialog
    }

    /** Shows the Subtitle Settings sheet for @p controller's subtitles; returns the sheet at once. */
    function showSubtitleSettings(context, controller) {
        return opened(make("SubtitleSettingsSheet.qml", context, { controller: controller, host: context }))
    }

    function showSubtitleSearch(context, controller) {
        return opened(make("SubtitleSearchDialog.qml", context, { controller: controller, host: context }))
    }

    /** A search, a pick or a download of @p subtitles runs. */
    function subtitlesBusy(subtitles) {
        return !!subtitles && (subtitles.isSubtitleBusy || subtitles.isDownloadingSubtitle)
    }

    /** Searches, then shows the results, or "No subtitles found" when there are none; nothing while busy. */
    function runSubtitleSearch(context, controller, query, language) {
        const subtitles = controller.subtitles
        if (query.length === 0 || subtitlesBusy(subtitles))
            return
        subtitles.isSubtitleBusy = true
        SubtitleService.searchForQml(language, query).then((results) => {
            subtitles.isSubtitleBusy = false
            if (results.length > 0)
                showSubtitleResults(context, controller, results)
            else
                SnackbarService.show("Info", "No subtitles found", SnackbarService.Kind.info)
        })
    }

    function showSubtitleResults(context, controller, results) {
        return opened(make("SubtitleResultsSheet.qml", context, { controller: controller, results: results }))
    }

    /** A .srt or .vtt file from the disk, loaded on @p controller. */
    function pickLocalSubtitle(context, controller) {
        const subtitles = controller.subtitles
        subtitles.isSubtitleBusy = true
        const dialog = make("PickedFileDialog.qml", context, { nameFilters: PickedFiles.subtitleNameFilters() })
        if (!dialog) {
            subtitles.isSubtitleBusy = false
            SnackbarService.show("Error", "Failed to pick subtitle file", SnackbarService.Kind.error)
            return
        }
        dialog.picked.connect((path) => {
            if (path.length > 0)
                subtitles.loadSubtitleFile(path)
            else
                SnackbarService.show("Error", "Failed to pick subtitle file", SnackbarService.Kind.error)
            subtitles.isSubtitleBusy = false
        })
        dialog.dismissed.connect(() => { subtitles.isSubtitleBusy = false })
        dialog.pick("Failed to pick subtitle file")
    }
}

import QtQuick
import Zelto.Core
import Zelto.Home

// Empties the cached catalogue data and the watch history.
SettingsSectionFrame {
    title: qsTr("Storage & Cache")
    subtitle: qsTr("Manage application storage")

    SettingsActionTile {
        objectName: "clearLiveCache"
        width: parent.width
        title: qsTr("Clear Live TV Cache")
        subtitle: qsTr("Optimize live channels speed")
        glyph: Glyphs.televisionClassic
        tint: Theme.infoBlue
        onActivated: SettingsModel.clearLiveCache()
    }
    SettingsActionTile {
        objectName: "clearMoviesCache"
        width: parent.width
        title: qsTr("Clear Movies Cache")
        subtitle: qsTr("Optimize VOD speed")
        glyph: Glyphs.movieOpen
        tint: Theme.infoBlue
        onActivated: SettingsModel.clearMoviesCache()
    }
    SettingsActionTile {
        objectName: "clearSeriesCache"
        width: parent.width
        title: qsTr("Clear Series Cache")
        subtitle: qsTr("Optimize series speed")
        glyph: Glyphs.filmstripBoxMultiple
        tint: Theme.infoBlue
        onActivated: SettingsModel.clearSeriesCache()
    }
    SettingsActionTile {
        objectName: "clearWatchLists"
        width: parent.width
        title: qsTr("Clear Watch Lists")
        subtitle: qsTr("Reset history")
        glyph: Glyphs.trashCan
        tint: Theme.warning
        onActivated: SettingsModel.clearWatchLists()
    }
}

import QtQuick
import Zelto.Core
import Zelto.Home

// Interface scale, stream format, dashboard rows, playback options, guide time shift, genre filters and the top bar.
SettingsSectionFrame {
    title: qsTr("General Settings")
    subtitle: qsTr("Configure playback and app behaviors")

    SettingsChoiceTile {
        objectName: "uiScaleTile"
        width: parent.width
        visible: DeviceInfoService ? DeviceInfoService.supportsUiScale : false
        title: qsTr("UI Scale (Resolution)")
        choices: ["60% (Very Small)", "80% (Small)", "100% (Default)", "120% (Large)", "150% (Very Large)"]
        currentValue: SettingsModel.uiScaleChoice
        onChosen: (value) => SettingsModel.chooseUiScale(value)
    }
    SettingsChoiceTile {
        objectName: "streamFormatTile"
        width: parent.width
        title: qsTr("Stream Format")
        choices: ["MPEG-TS", "HLS"]
        currentValue: SettingsModel.streamFormat
        onChosen: (value) => SettingsModel.setStreamFormat(value)
    }
    SettingsToggleTile {
        objectName: "continueWatchingToggle"
        width: parent.width
        title: qsTr("Toggle Continue Watching")
        subtitle: qsTr("Show continue watching section")
        checked: SettingsModel.showContinueWatching
        onToggled: (value) => SettingsModel.setShowContinueWatching(value)
    }
    SettingsToggleTile {
        objectName: "recommendationsToggle"
        width: parent.width
        title: qsTr("toggle_recommendations")
        subtitle: qsTr("show_recommendations_desc")
        checked: SettingsModel.showRecommendations
        onToggled: (value) => SettingsModel.setShowRecommendations(value)
    }
    SettingsToggleTile {
        objectName: "hardwareDecodingToggle"
        width: parent.width
        title: qsTr("Hardware Decoding")
        subtitle: qsTr("Enable hardware acceleration")
        checked: SettingsModel.hardwareDecoding
        onToggled: (value) => SettingsModel.setHardwareDecoding(value)
    }
    SettingsToggleTile {
        objectName: "autoPlayNextToggle"
        width: parent.width
        title: qsTr("Auto-play Next")
        subtitle: qsTr("Automatically play next episode")
        checked: SettingsModel.autoPlayNext
        onToggled: (value) => SettingsModel.setAutoPlayNext(value)
    }
    SettingsToggleTile {
        objectName: "smartPreviewResumeToggle"
        width: parent.width
        title: qsTr("smart_preview_resume")
        subtitle: qsTr("smart_preview_resume_desc")
        checked: SettingsModel.smartPreviewResume
        onToggled: (value) => SettingsModel.setSmartPreviewResume(value)
    }
    SettingsSliderTile {
        objectName: "epgShiftTile"
        width: parent.width
        title: qsTr("EPG Time Shift")
        subtitle: qsTr("Shift EPG time (Hours)")
        valueText: String(SettingsModel.epgTimeShift)
        value: SettingsModel.epgTimeShift
        from: -12
        to: 12
        onStepped: (direction) => SettingsModel.setEpgTimeShift(SettingsModel.epgTimeShift + direction)
        onMoved: (value) => SettingsModel.setEpgTimeShift(Math.trunc(value))
    }
    SettingsToggleTile {
        objectName: "advancedGenresToggle"
        width: parent.width
        title: qsTr("Advanced TMDB Filters")
        subtitle: qsTr("Enable local DB for advanced category filtering")
        checked: SettingsModel.advancedTmdbGenres
        onToggled: (value) => SettingsModel.setAdvancedTmdbGenres(value)
    }
    SettingsToggleTile {
        objectName: "topNavigationBarToggle"
        width: parent.width
        title: qsTr("top_navigation_bar")
        subtitle: qsTr("top_navigation_bar_desc")
        checked: SettingsModel.topNavigationBar
        onToggled: (value) => SettingsModel.setTopNavigationBar(value)
    }
}

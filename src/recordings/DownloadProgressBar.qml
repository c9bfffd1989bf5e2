import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelto.Core

// A download's bar and percentage: indeterminate until a length is known, "Paused - " while paused.
Row {
    id: bar

    property real progress: 0
    property bool paused: false
    /** The dialog greys its bar while paused; the downloads page keeps it amber. */
    property bool greyWhenPaused: false

    readonly property string percentText: (progress * 100).toFixed(1) + "%"

    spacing: Theme.spacing

    ProgressBar {
        id: progressBar
        objectName: "downloadProgressBar"
        anchors.verticalCenter: parent.verticalCenter
        width: bar.width - percent.width - bar.spacing
        from: 0; to: 1
        value: bar.progress
        indeterminate: bar.progress <= 0
        Material.accent: bar.paused && bar.greyWhenPaused ? Theme.textMuted : Theme.focus
        background: Rectangle {
            implicitHeight: 4
            radius: 2
            color: Theme.whiteAt(0.24)
        }
    }

    Text {
        id: percent
        objectName: "downloadPercentText"
        anchors.verticalCenter: parent.verticalCenter
        text: Bidi.directed(bar.paused ? "Paused - " + bar.percentText : bar.percentText)
        textFormat: Text.PlainText
        color: bar.paused ? Theme.focus : Theme.textMuted
        font.pixelSize: Theme.fontSmall
    }
}

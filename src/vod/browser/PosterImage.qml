import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelto.Core

// A poster loaded in the background and decoded no larger than it is drawn (at most 300 x 450):
// a spinner on a dark panel while it loads, an icon on that panel when there is none or it fails.
Item {
    id: poster

    /** An http(s) address, or empty for none. */
    property url source
    property int fallbackGlyph: Glyphs.imageOffOutline
    property real fallbackSize: 40

    readonly property bool loading: image.status === Image.Loading
    readonly property bool failed: poster.source.toString() === "" || image.status === Image.Error

    Rectangle {
        anchors.fill: parent
        color: Theme.fallbackSurface
        visible: image.status !== Image.Ready
    }

    Image {
        id: image
        objectName: "posterImage"
        anchors.fill: parent
        source: poster.source
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.min(300, Math.ceil(poster.width))
        sourceSize.height: Math.min(450, Math.ceil(poster.height))
        visible: status === Image.Ready
    }

    BusyIndicator {
        anchors.centerIn: parent
        width: 32
        height: 32
        running: poster.loading
        visible: running
        Material.accent: Theme.focus
    }

    Icon {
        objectName: "posterFallback"
        anchors.centerIn: parent
        visible: poster.failed
        codePoint: poster.fallbackGlyph
        size: poster.fallbackSize
        color: Theme.textMuted
    }
}

import QtQuick
import QtQuick.Controls.Material.impl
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

    // The Material busy indicator's own arc, without the control around it: a 32 px indicator with
    // its 6 px padding, built for every card at a fraction of the control's cost.
    BusyIndicatorImpl {
        anchors.centerIn: parent
        width: 20
        height: 20
        color: Theme.focus
        running: poster.loading
        visible: poster.loading
        opacity: poster.loading ? 1 : 0
        Behavior on opacity { OpacityAnimator { duration: 250 } }
    }

    Icon {
        objectName: "posterFallback"
        anchors.centerIn: parent
        visible: poster.failed
        // No glyph to lay out while it is hidden, as it is on almost every card.
        codePoint: poster.failed ? poster.fallbackGlyph : 0
        size: poster.fallbackSize
        color: Theme.textMuted
    }
}

import QtQuick
import Zelto.Core

// The bottom bar's play/pause button of the TV player overlay.
OverlayIconButton {
    property bool playing: false

    codePoint: playing ? Glyphs.pause : Glyphs.play
    iconSize: 44
}

import QtQuick
import Zelto.Core

// The focus glow of the grid's cards, built once and moved to the focused card (which sets itself
// as its parent), so a focus move builds no rings. It draws behind the card's content.
FocusGlow {
    anchors.fill: parent
    z: -1
    visible: parent !== null && parent.hasFocus === true
    radius: Theme.radiusSmall
    shadows: FocusStyle.focusGlowShadows(true)
}

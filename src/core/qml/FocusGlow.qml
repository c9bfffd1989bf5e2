import QtQuick
import Zelto.Core

// Draws shadows of the kind FocusStyle.focusGlowShadows gives around the item it fills:
// rings of falling opacity stand in for the blur. Put it behind the item's content.
Item {
    id: glow

    /** The shadows to draw, e.g. FocusStyle.focusGlowShadows(hasFocus). */
    property var shadows: []
    /** Corner radius of the item the glow surrounds. */
    property real radius: 0

    // The spread is one solid ring; the blur fades out over the rings that follow it.
    function ringsOf(shadows: var, radius: real): var {
        const steps = 6
        const rings = []
        for (const shadow of shadows) {
            const blurStep = shadow.blurRadius / steps
            for (let i = 0; i <= steps; ++i) {
                const width = i === 0 ? shadow.spreadRadius : blurStep
                const outer = i === 0 ? width : shadow.spreadRadius + i * blurStep
                const fade = i === 0 ? 1 : Math.pow(1 - (i - 0.5) / steps, 2)
                rings.push({
                    outer: outer, width: width, radius: radius + outer,
                    offsetX: shadow.offsetX, offsetY: shadow.offsetY,
                    color: Theme.withOpacity(shadow.color, shadow.color.a * fade)
                })
            }
        }
        return rings
    }

    Repeater {
        model: glow.ringsOf(glow.shadows, glow.radius)
        delegate: Rectangle {
            required property var modelData
            anchors.fill: parent
            anchors.leftMargin: -modelData.outer + modelData.offsetX
            anchors.rightMargin: -modelData.outer - modelData.offsetX
            anchors.topMargin: -modelData.outer + modelData.offsetY
            anchors.bottomMargin: -modelData.outer - modelData.offsetY
            radius: modelData.radius
            color: "transparent"
            border.width: modelData.width
            border.color: modelData.color
        }
    }
}

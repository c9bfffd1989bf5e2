pragma Singleton
import QtQuick

// The look of a focused item, the same on every screen.
QtObject {
    readonly property color amber: "#F59E0B"
    readonly property color fillBlue: "#2196F3"
    readonly property int borderWidth: 2

    /** The border of an item: amber when focused, else transparent of the same width so the item keeps its size. */
    function focusBorder(focused: bool): var {
        return { color: focused ? amber : "transparent", width: borderWidth }
    }

    /** The glow around a focused item, for FocusGlow; none when not focused. */
    function focusGlowShadows(focused: bool): var {
        if (!focused)
            return []
        return [{ color: Qt.rgba(amber.r, amber.g, amber.b, 0.6), blurRadius: 12, spreadRadius: 2, offsetX: 0, offsetY: 0 }]
    }

    /** The fill of a focused item: blue at half opacity, else transparent. */
    function focusFillColor(focused: bool): color {
        return focused ? Qt.rgba(fillBlue.r, fillBlue.g, fillBlue.b, 0.5) : "transparent"
    }
}

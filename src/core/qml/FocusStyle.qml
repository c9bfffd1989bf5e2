pragma Singleton
import QtQuick
import Zelto.Core

// The look of a focused item, the same on every screen.
QtObject {
    readonly property int borderWidth: 2

    /** The border of an item: amber when focused, else transparent of the same width so the item keeps its size. */
    function focusBorder(focused: bool): var {
        return { color: focused ? Theme.focus : "transparent", width: borderWidth }
    }

    /** The glow around a focused item, for FocusGlow; none when not focused. */
    function focusGlowShadows(focused: bool): var {
        if (!focused)
            return []
        return [{ color: Theme.withOpacity(Theme.focus, 0.6), blurRadius: 12, spreadRadius: 2, offsetX: 0, offsetY: 0 }]
    }

    /** The fill of a focused item: blue at half opacity, else transparent. */
    function focusFillColor(focused: bool): color {
        return focused ? Theme.withOpacity(Theme.focusFill, 0.5) : "transparent"
    }
}

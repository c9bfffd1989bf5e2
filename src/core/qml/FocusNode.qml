import QtQuick

// A focus handle a screen keeps for a TVFocusable it builds: the screen can ask for the focus
// and read it even while the item comes and goes (a list row scrolled out and back in).
QtObject {
    /** The TVFocusable showing this node now; null while none is built. Set by TVFocusable. */
    property Item item: null
    /** Copied from the item's canRequestFocus. */
    property bool canRequestFocus: true
    readonly property bool hasFocus: item ? item.activeFocus : false

    /** Gives the item the focus; false when there is no item or it cannot take the focus. */
    function requestFocus(): bool {
        if (!item || !canRequestFocus)
            return false
        item.forceActiveFocus()
        return true
    }
}

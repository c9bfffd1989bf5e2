import QtQuick
import Zelto.Core

/*
    The wrapper of every interactive item, for mouse, keyboard and a remote with arrows, OK and Back.
    Its children are the visible item and draw themselves from hasFocus. A click or the select key
    raises tapped; with longPressEnabled, holding select (or the mouse button) for longPressMs
    raises longPressed instead. A screen sees every key first through keyPressed / keyReleased and
    takes one by setting event.accepted; keys nobody takes travel on to the enclosing items.
*/
FocusScope {
    id: root

    /** Whether this item, or an item inside it, has the focus. */
    readonly property bool hasFocus: activeFocus
    /** Take the focus once the next frame is drawn (after creation, or when this turns true). */
    property bool autofocus: false
    /** False keeps the item from taking the focus; clicks and taps still work. */
    property bool canRequestFocus: true
    /** A focus handle kept by the screen; without one the item uses its own. */
    property FocusNode focusNode: null
    /** The handle in use. */
    // Not "??": Qt 6.4's compiled bindings turn it into null here.
    readonly property FocusNode node: focusNode ? focusNode : d.ownNode
    /** Names the item in log lines. */
    property string debugLabel
    /** Holding select (or the mouse button) for longPressMs raises longPressed instead of tapped. */
    property bool longPressEnabled: false

    /** A tap this soon after the last accepted one is dropped. */
    property int tapDropMs: 350
    /** A fresh key press this soon after the last handled key is dropped; auto-repeats never are. */
    property int keyDropMs: 35
    property int longPressMs: 600
    /** Anything whose now() gives milliseconds; tests put a clock of their own here. */
    property var clock: Date

    signal tapped()
    signal doubleTapped()
    signal longPressed()
    /** Seen before the item's own handling; set event.accepted to take the key. */
    signal keyPressed(var event)
    signal keyReleased(var event)

    /** Runs the item's action as a tap does: dropped within tapDropMs of the last accepted one. */
    function triggerTap() {
        const now = clock.now()
        if (d.elapsedSince(d.lastTapMs, now) < tapDropMs)
            return
        d.lastTapMs = now
        AppLog.debug("[TVFocusable] _triggerTap called (node: " + (debugLabel || "Unlabeled(FocusNode)") + ")")
        if (!activeFocus)
            node.requestFocus()
        tapped()
    }

    onNodeChanged: d.attachNode()
    onAutofocusChanged: d.scheduleAutofocus()
    onCanRequestFocusChanged: {
        if (d.attachedNode)
            d.attachedNode.canRequestFocus = canRequestFocus
        if (!canRequestFocus && activeFocus)
            focus = false
    }
    onActiveFocusChanged: {
        if (activeFocus && !canRequestFocus)
            focus = false
        else if (!activeFocus)
            d.cancelLongPress()
    }
    Component.onCompleted: d.attachNode()
    Component.onDestruction: d.detachNode()

    Keys.onPressed: (event) => {
        const now = clock.now()
        if (!event.isAutoRepeat && d.elapsedSince(d.lastKeyMs, now) < keyDropMs) {
            event.accepted = true
            return
        }
        event.accepted = false
        keyPressed(event)
        if (event.accepted) {
            d.lastKeyMs = now
            return
        }
        if (!KeyClassifier.isSelectKey(event.key))
            return
        event.accepted = true
        d.lastKeyMs = now
        if (!longPressEnabled) {
            triggerTap()
        } else if (!event.isAutoRepeat && !d.selectHeld) {
            d.selectHeld = true
            d.longPressFired = false
            longPressTimer.start()
        }
    }

    Keys.onReleased: (event) => {
        event.accepted = false
        keyReleased(event)
        if (event.accepted || !longPressEnabled || !KeyClassifier.isSelectKeyUp(event.key))
            return
        event.accepted = true
        // X11 pairs every auto-repeat press with a release; a press that began elsewhere taps nothing.
        if (event.isAutoRepeat || !d.selectHeld)
            return
        d.lastKeyMs = clock.now()
        const fired = d.longPressFired
        d.cancelLongPress()
        if (!fired)
            triggerTap()
    }

    QtObject {
        id: d

        property real lastTapMs: -Infinity
        property real lastKeyMs: -Infinity
        property bool selectHeld: false
        property bool longPressFired: false
        property bool autofocusPending: false
        property FocusNode attachedNode: null
        readonly property FocusNode ownNode: FocusNode {}

        // A clock that stepped back counts as long ago, so it cannot block taps until it catches up.
        function elapsedSince(then: real, now: real): real {
            const elapsed = now - then
            return elapsed >= 0 ? elapsed : Infinity
        }

        function attachNode() {
            if (attachedNode === root.node)
                return
            detachNode()
            attachedNode = root.node
            attachedNode.canRequestFocus = root.canRequestFocus
            attachedNode.item = root
            scheduleAutofocus()
        }

        function detachNode() {
            if (attachedNode && attachedNode.item === root)
                attachedNode.item = null
        }

        function scheduleAutofocus() {
            if (!root.autofocus || !root.canRequestFocus)
                return
            autofocusPending = true
            if (root.Window.window)
                root.Window.window.update()
        }

        function cancelLongPress() {
            longPressTimer.stop()
            selectHeld = false
            longPressFired = false
        }
    }

    Timer {
        id: longPressTimer
        interval: root.longPressMs
        onTriggered: {
            if (!root.activeFocus)
                return
            d.longPressFired = true
            root.longPressed()
        }
    }

    Connections {
        target: d.autofocusPending ? root.Window.window : null
        function onAfterAnimating() {
            // A hidden item waits until it is shown: the focus never goes where nobody sees it.
            if (!root.visible)
                return
            d.autofocusPending = false
            if (root.autofocus && root.canRequestFocus && !root.activeFocus)
                root.node.requestFocus()
        }
    }

    MouseArea {
        anchors.fill: parent
        pressAndHoldInterval: root.longPressMs
        onClicked: root.triggerTap()
        onDoubleClicked: root.doubleTapped()
        onPressAndHold: (mouse) => {
            mouse.accepted = root.longPressEnabled
            if (root.longPressEnabled)
                root.longPressed()
        }
    }
}

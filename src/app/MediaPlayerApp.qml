import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: root

    /** The interface language chosen at start-up. */
    required property string language

    // Start-up sizes, centres and shows the window once everything it needs is registered.
    visible: false
    width: 1280
    height: 720
    minimumWidth: 400
    minimumHeight: 300
    title: "Zelto Player"
    color: "#0d0f14"
}

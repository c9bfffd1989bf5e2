import QtQuick
import Zelto.Player

// The picture of the external player's engine: contained, with an empty box until it has one.
PlayerVideoView {
    fit: "contain"
    // The external page shows its own busy state and messages.
    showsStreamState: false
}

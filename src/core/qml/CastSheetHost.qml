pragma Singleton
import QtQuick

/*
    How the player reaches the cast device sheet, which belongs to a feature above it: the
    application root fills in showCastSheet and mirrors the cast state. Until then the player
    shows no cast button.
*/
QtObject {
    /** function(startSeconds, onCastStarted, onResumeLocally(seconds), url, title); null while casting is not offered. */
    property var showCastSheet: null
    /** True while the stream is cast to a device. */
    property bool isCasting: false
    readonly property bool available: showCastSheet !== null
}

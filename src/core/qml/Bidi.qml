pragma Singleton
import QtQuick

// Text laid out in the interface's reading direction. Qt Quick takes a text's base direction from
// its first strong character, so an Arabic sentence that starts with a Latin word ("Zelto Player
// ...") would be laid out left to right; a right-to-left mark in front of each paragraph makes it
// right to left (each line after a line break takes its direction anew).
QtObject {
    /** The interface reads right to left; the application root binds it to the language. */
    property bool rightToLeft: false

    /** @p text with the interface's base direction; use it for every text a screen shows. */
    function directed(text: string): string {
        return rightToLeft && text.length > 0 ? "\u200F" + text.replace(/\n/g, "\n\u200F") : text
    }
}

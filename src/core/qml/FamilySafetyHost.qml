pragma Singleton
import QtQuick

/*
    How a title's page reaches the family-safety check of the AI assistant, a feature above it: the
    application root fills in openFamilySafety when the assistant is there. Until then the pages
    show no entry for it.
*/
QtObject {
    /** function(titleId, title, description, isMovie); null while the check is not offered. */
    property var openFamilySafety: null
    readonly property bool available: openFamilySafety !== null
}

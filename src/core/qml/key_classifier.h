#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

/**
 * @brief Recognises the arrow, Back and select keys of a keyboard or a TV remote.
 *
 * QML handlers pass the Qt key code (`KeyClassifier.isSelectKey(event.key)`) from the handler
 * of the right kind: the press classifiers from a press handler (auto-repeats included),
 * isSelectKeyUp from a release handler. C++ passes the event itself, whose type is checked.
 * Only Qt key codes are compared: platform key numbers clash with characters (39 is the
 * apostrophe), and Qt already maps the remote's keys onto its own codes.
 */
class KeyClassifier : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static bool isArrowRightKey(int key);
    Q_INVOKABLE static bool isArrowLeftKey(int key);
    Q_INVOKABLE static bool isArrowUpKey(int key);
    Q_INVOKABLE static bool isArrowDownKey(int key);
    /** @brief Escape, the remote's Back and Backspace. */
    Q_INVOKABLE static bool isBackKey(int key);
    /** @brief Enter, Return, Select and Space. */
    Q_INVOKABLE static bool isSelectKey(int key);
    /** @brief The release of a select key. */
    Q_INVOKABLE static bool isSelectKeyUp(int key);

    /** @brief The press classifiers accept key presses only, isSelectKeyUp releases only. */
    static bool isArrowRightKey(const QKeyEvent &event);
    static bool isArrowLeftKey(const QKeyEvent &event);
    static bool isArrowUpKey(const QKeyEvent &event);
    static bool isArrowDownKey(const QKeyEvent &event);
    static bool isBackKey(const QKeyEvent &event);
    static bool isSelectKey(const QKeyEvent &event);
    static bool isSelectKeyUp(const QKeyEvent &event);
};

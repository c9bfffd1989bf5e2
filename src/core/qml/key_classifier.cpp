/*
 * Compares key codes with fixed Qt keys. The event overloads check the event type first and then
 * pass event.key() to the int overload of the same name, so each set of keys is defined in one
 * place and both forms agree on it.
 */
#include "core/qml/key_classifier.h"

#include <QKeyEvent>

namespace {
bool isPress(const QKeyEvent &event)
{
    return event.type() == QEvent::KeyPress;
}

bool isRelease(const QKeyEvent &event)
{
    return event.type() == QEvent::KeyRelease;
}
} // namespace

bool KeyClassifier::isArrowRightKey(int key)
{
    return key == Qt::Key_Right;
}

bool KeyClassifier::isArrowLeftKey(int key)
{
    return key == Qt::Key_Left;
}

bool KeyClassifier::isArrowUpKey(int key)
{
    return key == Qt::Key_Up;
}

bool KeyClassifier::isArrowDownKey(int key)
{
    return key == Qt::Key_Down;
}

bool KeyClassifier::isBackKey(int key)
{
    // Some remotes send Backspace for their Back key.
    return key == Qt::Key_Escape || key == Qt::Key_Back || key == Qt::Key_Backspace;
}

bool KeyClassifier::isSelectKey(int key)
{
    // Qt reports the main Return key and the keypad's Enter as different codes, so both are
    // listed.
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select || key == Qt::Key_Space;
}

bool KeyClassifier::isSelectKeyUp(int key)
{
    // Shares the key set of the press, so a key that selects on press is also recognised on
    // release.
    return isSelectKey(key);
}

bool KeyClassifier::isArrowRightKey(const QKeyEvent &event)
{
    return isPress(event) && isArrowRightKey(event.key());
}

bool KeyClassifier::isArrowLeftKey(const QKeyEvent &event)
{
    return isPress(event) && isArrowLeftKey(event.key());
}

bool KeyClassifier::isArrowUpKey(const QKeyEvent &event)
{
    return isPress(event) && isArrowUpKey(event.key());
}

bool KeyClassifier::isArrowDownKey(const QKeyEvent &event)
{
    return isPress(event) && isArrowDownKey(event.key());
}

bool KeyClassifier::isBackKey(const QKeyEvent &event)
{
    return isPress(event) && isBackKey(event.key());
}

bool KeyClassifier::isSelectKey(const QKeyEvent &event)
{
    return isPress(event) && isSelectKey(event.key());
}

bool KeyClassifier::isSelectKeyUp(const QKeyEvent &event)
{
    return isRelease(event) && isSelectKeyUp(event.key());
}

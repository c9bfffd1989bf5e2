#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

/**
 * @brief Moves the keyboard focus by direction, as a remote's arrows expect: Qt Quick has no
 * geometric focus search of its own.
 *
 * The candidates under a scope are the shown, enabled items that can take the focus: each
 * TVFocusable whose canRequestFocus holds (its inside is part of it), and each other item that
 * takes the focus by Tab (buttons, text fields). Their traversal order is the order of the item
 * tree. Hidden subtrees (invisible, disabled, fully transparent) are skipped whole, so a search
 * costs one walk over what is shown, not over a list's whole model. UI thread only.
 */
class SpatialNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Direction { up, down, left, right };
    Q_ENUM(Direction)

    using QObject::QObject;

    static bool isTVFocusable(const QQuickItem *item);
    /** @brief @p item is a TVFocusable or lies inside one. */
    Q_INVOKABLE static bool isInsideTVFocusable(QQuickItem *item);
    /** @brief @p item is, or lies inside, an editable text or a text field. */
    Q_INVOKABLE static bool isInsideTextInput(QQuickItem *item);
    /** @brief @p item could be a candidate: shown, enabled, focusable by the rules above. */
    static bool isCandidate(const QQuickItem *item);
    /** @brief The candidate that holds or contains @p item; null when none does. */
    static QQuickItem *candidateOf(QQuickItem *item);

    /** @brief Every candidate under @p scope, in traversal order. */
    static QList<QQuickItem *> candidates(QQuickItem *scope);
    /** @brief The candidate nearest to @p from in @p direction, in scene geometry; null when none lies there. */
    static QQuickItem *nearest(const QList<QQuickItem *> &candidates, const QQuickItem *from, Direction direction);

    /** @brief Moves the focus from the window's focused candidate to the nearest one in @p direction. */
    Q_INVOKABLE static bool moveFocus(QQuickItem *scope, SpatialNavigation::Direction direction);
    /** @brief Moves the focus to the next (or previous) candidate in traversal order; no wrap-around. */
    Q_INVOKABLE static bool moveInOrder(QQuickItem *scope, bool forward);
    /** @brief Focuses the first candidate inside a TVFocusable, else the first candidate; false when there is none. */
    Q_INVOKABLE static bool focusFirst(QQuickItem *scope);
    /** @brief Gives @p item the focus and scrolls the lists around it so that it shows. */
    Q_INVOKABLE static void focusItem(QQuickItem *item);
    /** @brief Scrolls every Flickable around @p item until the item and one more of its size show. */
    Q_INVOKABLE static void ensureVisible(QQuickItem *item);
};

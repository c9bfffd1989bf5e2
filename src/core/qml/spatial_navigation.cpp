/*
 * Finds a focus target in two stages: a walk down the item tree gathers the candidates, then
 * either their scene rectangles are scored against the focused item or their list order is stepped
 * through. The start of a move is found the other way, by climbing from the window's active focus
 * item to one that counts as focusable. The chosen target goes through focusItem(), which focuses
 * it and then scrolls the Flickables around it. Nothing is kept between calls, so a move works on
 * the tree as it stands at that moment.
 */
#include "core/qml/spatial_navigation.h"

#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
bool hasSize(const QQuickItem *item)
{
    return item->width() > 0 && item->height() > 0;
}

bool isShown(const QQuickItem *item)
{
    // opacity() is the item's own value, not combined with its parents'; a transparent parent
    // counts because collect() stops there before reaching its children.
    return item->isVisible() && item->isEnabled() && item->opacity() > 0;
}

// Walks depth first and appends as it goes, which gives the list its item tree order.
void collect(QQuickItem *item, QList<QQuickItem *> &found)
{
    if (!isShown(item))
        return;
    if (SpatialNavigation::isTVFocusable(item) || item->activeFocusOnTab()) {
        if (SpatialNavigation::isCandidate(item))
            found.append(item);
        // Returns even when the item was not added, so a TVFocusable whose canRequestFocus is
        // false also keeps the buttons inside it out of the list.
        return;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, found);
}

QRectF sceneRect(const QQuickItem *item)
{
    // Candidates can have different parents, so their rectangles are comparable only in scene
    // coordinates.
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Whether @p to lies in @p direction of @p from: it starts beyond from's leading edge or past
// its far edge, and reaches further than from does.
bool liesTowards(const QRectF &from, const QRectF &to, SpatialNavigation::Direction direction)
{
    using D = SpatialNavigation::Direction;
    switch (direction) {
    // With from spanning 0 to 100 and to spanning 100 to 200, 0 < 100 and 100 < 200 hold, so it
    // lies below. An item spanning 20 to 80 fails the second test.
    case D::down:
        return (from.top() < to.top() || from.bottom() <= to.top()) && from.bottom() < to.bottom();
    case D::up:
        return (from.bottom() > to.bottom() || from.top() >= to.bottom()) && from.top() > to.top();
    case D::right:
        return (from.left() < to.left() || from.right() <= to.left()) && from.right() < to.right();
    case D::left:
        return (from.right() > to.right() || from.left() >= to.right()) && from.left() > to.left();
    }
    return false;
}

bool vertical(SpatialNavigation::Direction direction)
{
    return direction == SpatialNavigation::Direction::up || direction == SpatialNavigation::Direction::down;
}

// Overlapping across the direction: the item straight above, below or beside.
bool inBeam(const QRectF &from, const QRectF &to, SpatialNavigation::Direction direction)
{
    // The comparisons are strict, so items that only touch at an edge are not in the beam.
    if (vertical(direction))
        return to.right() > from.left() && to.left() < from.right();
    return to.bottom() > from.top() && to.top() < from.bottom();
}

double gapAlong(const QRectF &from, const QRectF &to, SpatialNavigation::Direction direction)
{
    using D = SpatialNavigation::Direction;
    switch (direction) {
    case D::down:
        // Overlapping items would give a negative distance; they count as 0 apart.
        return std::max(0.0, to.top() - from.bottom());
    case D::up:
        return std::max(0.0, from.top() - to.bottom());
    case D::right:
        return std::max(0.0, to.left() - from.right());
    case D::left:
        return std::max(0.0, from.left() - to.right());
    }
    return 0;
}

double offsetAcross(const QRectF &from, const QRectF &to, SpatialNavigation::Direction direction)
{
    return vertical(direction) ? std::abs(to.center().x() - from.center().x())
                               : std::abs(to.center().y() - from.center().y());
}

// Keeps @p extent of room on both sides of [start, end) inside a view of @p size; the new offset.
double scrolledOffset(double offset, double start, double end, double size, double extent)
{
    // The cap of a quarter matters for large items: one of 200 in a view of 400 gets room of 100
    // on each side, which just fits.
    const double room = std::min(extent, size / 4);
    if (start - room < 0)
        return offset + start - room;
    // With offset 500, size 400 and an item of 100 at 350 to 450, 450 + 100 exceeds 400, so the
    // new offset is 650 and the item ends up at 200 to 300.
    if (end + room > size)
        return offset + end + room - size;
    return offset;
}

void scrollAxis(QQuickItem *flickable, const QRectF &rect, bool alongY)
{
    const char *contentName = alongY ? "contentY" : "contentX";
    const double size = alongY ? flickable->height() : flickable->width();
    const double offset = flickable->property(contentName).toDouble();
    double wanted = alongY ? scrolledOffset(offset, rect.top(), rect.bottom(), size, rect.height())
                           : scrolledOffset(offset, rect.left(), rect.right(), size, rect.width());
    const double origin = flickable->property(alongY ? "originY" : "originX").toDouble();
    const double content = flickable->property(alongY ? "contentHeight" : "contentWidth").toDouble();
    const double lowest = origin - flickable->property(alongY ? "topMargin" : "leftMargin").toDouble();
    // Content shorter than the view would put the upper limit below the lower one, which
    // std::clamp does not allow. Content of 300 in a view of 400, with no margins and origin 0,
    // gives -100, raised to 0.
    const double highest = std::max(lowest, origin + content + flickable->property(alongY ? "bottomMargin" : "rightMargin").toDouble() - size);
    wanted = std::clamp(wanted, lowest, highest);
    // Differences of up to half a pixel are left alone.
    if (std::abs(wanted - offset) > 0.5)
        flickable->setProperty(contentName, wanted);
}
} // namespace

bool SpatialNavigation::isTVFocusable(const QQuickItem *item)
{
    for (const QMetaObject *type = item ? item->metaObject() : nullptr; type; type = type->superClass()) {
        const QLatin1String name(type->className());
        // A type written in QML gets a generated class name that adds a suffix to its own, hence
        // the prefix test. Climbing the superclasses also accepts types built on TVFocusable.
        if (name == QLatin1String("TVFocusable") || name.startsWith(QLatin1String("TVFocusable_QML")))
            return true;
    }
    return false;
}

bool SpatialNavigation::isInsideTVFocusable(QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (isTVFocusable(item))
            return true;
    }
    return false;
}

bool SpatialNavigation::isInsideTextInput(QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        // The classes behind TextInput and TextEdit are private to Qt, so they are matched by
        // name; TextField and TextArea inherit from them.
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return true;
    }
    return false;
}

bool SpatialNavigation::isCandidate(const QQuickItem *item)
{
    // Only size and focusability are tested here; collect() has already dropped hidden and
    // disabled items on its way down.
    if (!item || !hasSize(item))
        return false;
    if (isTVFocusable(item))
        return item->property("canRequestFocus").toBool();
    return item->activeFocusOnTab();
}

QQuickItem *SpatialNavigation::candidateOf(QQuickItem *item)
{
    // The climb starts at the item itself and ends at the nearest match, without asking for its
    // size or canRequestFocus.
    for (QQuickItem *at = item; at; at = at->parentItem()) {
        if (isTVFocusable(at) || at->activeFocusOnTab())
            return at;
    }
    return nullptr;
}

QList<QQuickItem *> SpatialNavigation::candidates(QQuickItem *scope)
{
    QList<QQuickItem *> found;
    if (!scope)
        return found;
    // The search starts at the children, so the scope is never its own candidate.
    const QList<QQuickItem *> children = scope->childItems();
    for (QQuickItem *child : children)
        collect(child, found);
    return found;
}

QQuickItem *SpatialNavigation::nearest(const QList<QQuickItem *> &candidates, const QQuickItem *from, Direction direction)
{
    // Without a focused candidate there is no place to measure from, so moveFocus() then returns
    // false.
    if (!from)
        return nullptr;
    const QRectF origin = sceneRect(from);
    QQuickItem *best = nullptr;
    bool bestInBeam = false;
    double bestScore = std::numeric_limits<double>::infinity();
    for (QQuickItem *candidate : candidates) {
        if (candidate == from)
            continue;
        const QRectF rect = sceneRect(candidate);
        if (!liesTowards(origin, rect, direction))
            continue;
        // An item straight in the way beats one off to the side; then nearness along the way counts most.
        const bool beam = inBeam(origin, rect, direction);
        const double along = gapAlong(origin, rect, direction);
        const double across = offsetAcross(origin, rect, direction);
        // A gap of 10 with a side offset of 50 scores 1300 + 2500 = 3800 and beats a gap of 20
        // straight ahead, which scores 5200.
        const double score = 13 * along * along + across * across;
        // The first item in the beam replaces a best outside it whatever the scores. On equal
        // scores the earlier candidate stays.
        if ((beam && !bestInBeam) || (beam == bestInBeam && score < bestScore)) {
            best = candidate;
            bestInBeam = beam;
            bestScore = score;
        }
    }
    return best;
}

bool SpatialNavigation::moveFocus(QQuickItem *scope, Direction direction)
{
    if (!scope || !scope->window())
        return false;
    QQuickItem *from = candidateOf(scope->window()->activeFocusItem());
    QQuickItem *target = nearest(candidates(scope), from, direction);
    if (!target)
        return false;
    focusItem(target);
    return true;
}

bool SpatialNavigation::moveInOrder(QQuickItem *scope, bool forward)
{
    if (!scope || !scope->window())
        return false;
    const QList<QQuickItem *> found = candidates(scope);
    if (found.isEmpty())
        return false;
    // Gives -1 when nothing is focused or the focus is outside the scope; the move then enters at
    // the first candidate, or at the last when going backward.
    const qsizetype at = found.indexOf(candidateOf(scope->window()->activeFocusItem()));
    qsizetype next = forward ? at + 1 : at - 1;
    if (at < 0)
        next = forward ? 0 : found.size() - 1;
    if (next < 0 || next >= found.size())
        return false;
    focusItem(found.at(next));
    return true;
}

bool SpatialNavigation::focusFirst(QQuickItem *scope)
{
    const QList<QQuickItem *> found = candidates(scope);
    if (found.isEmpty())
        return false;
    // A TVFocusable wins even when a plain button or text field comes before it in the tree.
    const auto wrapped = std::find_if(found.cbegin(), found.cend(), [](const QQuickItem *item) { return isTVFocusable(item); });
    focusItem(wrapped != found.cend() ? *wrapped : found.first());
    return true;
}

void SpatialNavigation::focusItem(QQuickItem *item)
{
    if (!item)
        return;
    // A move by keys, as Tab is one: the controls' styles then draw their keyboard focus look.
    item->forceActiveFocus(Qt::TabFocusReason);
    ensureVisible(item);
}

void SpatialNavigation::ensureVisible(QQuickItem *item)
{
    if (!item)
        return;
    // Goes from the innermost Flickable outward and maps the rectangle anew at each one, because
    // the scroll just made has moved the item within the outer views.
    for (QQuickItem *at = item->parentItem(); at; at = at->parentItem()) {
        if (!at->inherits("QQuickFlickable"))
            continue;
        const QRectF rect = item->mapRectToItem(at, QRectF(0, 0, item->width(), item->height()));
        scrollAxis(at, rect, true);
        scrollAxis(at, rect, false);
        // A list makes the delegates it now shows at once, so the next key finds them.
        if (at->metaObject()->indexOfMethod("forceLayout()") >= 0)
            QMetaObject::invokeMethod(at, "forceLayout");
    }
}

/*
 * Searches the live item tree by object name to tell whether the dashboard is displaying titles.
 * The names here must match those set in QML; a renamed item simply makes the answer false.
 */
#include "shown_pages.h"

#include "core/navigation/routes.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Depth first, starting with the item itself; the first match wins.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}
} // namespace

bool dashboardShowsRows(const QQuickWindow &window)
{
    const QQuickItem *stack = findItem(window.contentItem(), QStringLiteral("routeStack"));
    if (!stack || stack->property("busy").toBool())
        return false;
    auto *page = stack->property("currentItem").value<QQuickItem *>();
    if (!page || page->property("routeName").toString() != QLatin1String(Routes::dashboard))
        return false;
    for (const QString &row : {QStringLiteral("continueWatchingRow"), QStringLiteral("recommendationsRow")}) {
        // isVisible() also reflects hidden ancestors, so a row inside a hidden parent does not
        // count.
        if (const QQuickItem *shown = findItem(page, row); shown && shown->isVisible())
            return true;
    }
    return false;
}

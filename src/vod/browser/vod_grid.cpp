/*
 * Keeps a grid's item model in step with the movies or series of one controller. Signals from the
 * controller and its source model start a zero-delay timer, whose timeout runs the rebuild that
 * filters, cuts to the visible count and updates the model. Changing the controller or the
 * catalogue kind reconnects those signals and rebuilds at once. The last seen category and search
 * text decide whether paging starts over.
 */
#include "vod/browser/vod_grid.h"

#include "vod/catalogue_filters.h"
#include "vod/vod_controller.h"

#include <QDate>

VodGrid::VodGrid(QObject *parent) : QObject(parent), m_items(this)
{
    // Restarting a pending single-shot timer only postpones it, so several signals in one event
    // loop turn end in one rebuild.
    m_rebuild.setSingleShot(true);
    m_rebuild.setInterval(0);
    connect(&m_rebuild, &QTimer::timeout, this, &VodGrid::refresh);
}

void VodGrid::setController(VodController *controller)
{
    if (controller == m_controller)
        return;
    m_controller = controller;
    follow();
    Q_EMIT controllerChanged();
}

void VodGrid::setIsMovie(bool isMovie)
{
    if (isMovie == m_isMovie)
        return;
    m_isMovie = isMovie;
    follow();
    Q_EMIT isMovieChanged();
}

void VodGrid::follow()
{
    // Without this, the catalogue shown before would go on triggering rebuilds.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (!m_controller) {
        m_items.clear();
        return;
    }
    VodItemModel *source = m_isMovie ? m_controller->movies() : m_controller->series();
    const auto later = [this] { m_rebuild.start(); };
    m_connections << connect(source, &QAbstractItemModel::modelReset, this, later)
                  << connect(source, &QAbstractItemModel::rowsInserted, this, later)
                  << connect(m_controller, &VodController::filtersChanged, this, &VodGrid::onSelectionOrSearch)
                  << connect(m_controller, &VodController::selectionChanged, this, &VodGrid::onSelectionOrSearch);
    // Recorded now so that the next filter signal is compared with this source and does not reset
    // paging by mistake.
    m_shownSelection = selectedId();
    m_shownSearch = m_controller->searchQuery();
    refresh();
}

QString VodGrid::selectedId() const
{
    return m_isMovie ? m_controller->selectedMovieCategoryId() : m_controller->selectedSeriesCategoryId();
}

void VodGrid::onSelectionOrSearch()
{
    // Genre, year and rating keep the pages already built; a new category or search starts over.
    if (selectedId() != m_shownSelection || m_controller->searchQuery() != m_shownSearch) {
        m_shownSelection = selectedId();
        m_shownSearch = m_controller->searchQuery();
        setVisibleItemCount(pageSize);
    }
    m_rebuild.start();
}

void VodGrid::setVisibleItemCount(int count)
{
    if (count == m_visibleItemCount)
        return;
    m_visibleItemCount = count;
    Q_EMIT visibleItemCountChanged();
}

void VodGrid::showMore()
{
    setVisibleItemCount(m_visibleItemCount + pageSize);
    m_rebuild.start();
}

void VodGrid::refresh()
{
    m_rebuild.stop();
    if (!m_controller)
        return;
    const VodItemList &source = (m_isMovie ? m_controller->movies() : m_controller->series())->items();
    const QList<qsizetype> passing = m_controller->filteredIndexes(m_isMovie);
    // The minimum keeps the cut within the list: 250 matches with 100 visible give 100 items, 40
    // matches give 40.
    const VodItemList shown = source.pick(passing.first(std::min<qsizetype>(passing.size(), m_visibleItemCount)));
    const VodItemList &current = m_items.items();
    // The grid keeps its cards (and the focus among them) when the list only grew at its end.
    bool grew = shown.size() >= current.size() && !current.isEmpty();
    for (qsizetype index = 0; grew && index < current.size(); ++index)
        grew = shown.id(index) == current.id(index) && shown.categoryId(index) == current.categoryId(index);
    if (grew) {
        // With 100 cards kept and 200 items to show, indexes 100 to 199 are appended. An unchanged
        // list gives an empty tail.
        QList<qsizetype> tail;
        for (qsizetype index = current.size(); index < shown.size(); ++index)
            tail.append(index);
        m_items.appendItems(shown.pick(tail));
    } else {
        m_items.setItems(shown);
    }
    if (int(passing.size()) != m_matchCount) {
        m_matchCount = int(passing.size());
        Q_EMIT matchCountChanged();
    }
}

int VodGrid::columnsForWidth(qreal width)
{
    if (width < 600)
        return 2;
    if (width < 960)
        return 4;
    if (width < 1280)
        return 5;
    return 6;
}

bool VodGrid::isDrawerMode(bool isTv, qreal windowWidth, qreal windowHeight, qreal availableWidth)
{
    // The shorter side counts, so a 1280 by 500 window gets the drawer despite its width.
    return !isTv && (std::min(windowWidth, windowHeight) < 600 || availableWidth < 800);
}

QStringList VodGrid::genreChoices()
{
    // The leading colons pick the free function; without them the method would call itself
    // forever.
    return ::genreChoices();
}

QStringList VodGrid::yearChoices()
{
    return ::yearChoices(QDate::currentDate().year());
}

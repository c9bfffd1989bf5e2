#pragma once

class QQuickWindow;

/**
 * @brief The dashboard is the page of the root's route stack, its transition over, and shows a row
 * of titles (continue watching or the recommendations).
 */
bool dashboardShowsRows(const QQuickWindow &window);

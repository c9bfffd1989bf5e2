#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWindow;

inline constexpr QSize initialWindowSize{1280, 720};
inline constexpr QSize minimumWindowSize{400, 300};

/** @brief The window's frame centred within @p availableArea, shrunk to fit it when smaller. */
QRect centredWindowGeometry(const QRect &availableArea, QSize size = initialWindowSize);

/**
 * @brief Leaves full screen and maximised or minimised states, sets 1280 x 720 centred on the screen
 * under the mouse cursor (else the primary screen), the minimum size and the title, then shows the
 * window as the active one.
 */
void prepareMainWindow(QWindow &window, QPoint cursor);

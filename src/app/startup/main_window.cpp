/*
 * Places the main window on the screen under the cursor and shows it. The geometry is computed
 * apart from the window, from plain rectangles.
 */
#include "main_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

QRect centredWindowGeometry(const QRect &availableArea, QSize size)
{
    // Each side is limited separately: 1280 x 720 in a 1024 x 768 area becomes 1024 x 720.
    size = size.boundedTo(availableArea.size());
    QRect frame(QPoint(), size);
    frame.moveCenter(availableArea.center());
    return frame;
}

void prepareMainWindow(QWindow &window, QPoint cursor)
{
    window.setWindowStates(Qt::WindowNoState);
    QScreen *screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        window.setScreen(screen);
        window.setGeometry(centredWindowGeometry(screen->availableGeometry()));
    } else {
        // With no screen at all there is nothing to centre on, so only the size is set.
        window.resize(initialWindowSize);
    }
    window.setMinimumSize(minimumWindowSize);
    window.setTitle(QStringLiteral("Zelto Player"));
    window.show();
    window.requestActivate();
}

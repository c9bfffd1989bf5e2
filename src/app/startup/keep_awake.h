#pragma once

/**
 * @brief Asks the desktop session not to blank the screen (the freedesktop ScreenSaver inhibit
 * interface on the session bus). Logs "Wakelock enable failed: " when the session offers none.
 */
void enableKeepAwake();

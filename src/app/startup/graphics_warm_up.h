#pragma once

#include <QThread>

#include <memory>

/**
 * @brief Loads the OpenGL driver on a worker thread while the UI thread compiles the root interface.
 * The first window otherwise loads it on the UI thread, and a software renderer takes longer to load
 * than the whole rest of start-up. Waits for the worker when destroyed.
 */
class GraphicsWarmUp
{
public:
    /** @brief Starts the worker; the application object must exist. */
    GraphicsWarmUp();
    ~GraphicsWarmUp();

    GraphicsWarmUp(const GraphicsWarmUp &) = delete;
    GraphicsWarmUp &operator=(const GraphicsWarmUp &) = delete;

    /** @brief Returns once the driver is loaded. Call before the first window is made, so the two don't load it side by side. */
    void wait();

private:
    std::unique_ptr<QThread> m_worker;
};

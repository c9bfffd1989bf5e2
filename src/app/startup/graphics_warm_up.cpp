#include "graphics_warm_up.h"

#include <QOpenGLContext>

GraphicsWarmUp::GraphicsWarmUp()
    : m_worker(QThread::create([] {
          // Making a context loads the driver for the whole process; the context itself is not needed.
          QOpenGLContext context;
          context.create();
      }))
{
    m_worker->start();
}

GraphicsWarmUp::~GraphicsWarmUp()
{
    wait();
}

void GraphicsWarmUp::wait()
{
    m_worker->wait();
}

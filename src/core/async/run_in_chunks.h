#pragma once

#include <QFuture>
#include <QList>
#include <QtConcurrent>

#include <exception>

namespace Async {
/**
 * @brief Runs @p work(chunk) for each chunk of [0, @p chunks) at once: the first on the calling
 * thread, the others on the global pool. Returns when every chunk has ended, so the chunks may
 * write into the caller's frame; then rethrows the first failure. A chunk no pool thread has taken
 * by then runs on the calling thread, so a call from a pool thread never starves the pool.
 */
template <class Work>
void runInChunks(qsizetype chunks, const Work &work)
{
    QList<QFuture<void>> running;
    std::exception_ptr failure;
    try {
        for (qsizetype chunk = 1; chunk < chunks; ++chunk)
            running.append(QtConcurrent::run([&work, chunk] { work(chunk); }));
        if (chunks > 0)
            work(qsizetype(0));
    } catch (...) {
        failure = std::current_exception();
    }
    for (QFuture<void> &chunk : running) {
        try {
            chunk.waitForFinished();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}
} // namespace Async

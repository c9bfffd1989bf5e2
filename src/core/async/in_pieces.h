#pragma once

#include <QFuture>
#include <QList>
#include <QtConcurrent>

#include <exception>

namespace Async {
/**
 * @brief Runs @p work(piece) for each piece of [0, @p pieces) at once: the first on the calling
 * thread, the others on the global pool. Returns when every piece has ended, so the pieces may
 * write into the caller's frame; then rethrows the first failure. A piece no pool thread has taken
 * by then runs on the calling thread, so a call from a pool thread never starves the pool.
 */
template <class Work>
void runInPieces(qsizetype pieces, const Work &work)
{
    QList<QFuture<void>> running;
    std::exception_ptr failure;
    try {
        for (qsizetype piece = 1; piece < pieces; ++piece)
            running.append(QtConcurrent::run([&work, piece] { work(piece); }));
        if (pieces > 0)
            work(qsizetype(0));
    } catch (...) {
        failure = std::current_exception();
    }
    for (QFuture<void> &piece : running) {
        try {
            piece.waitForFinished();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}
} // namespace Async

/*
 * Relays a body in rounds of two splice calls, socket to pipe and pipe to socket. start() makes
 * the pipe and calls transfer(), which alternates fill() and drain() until neither moves anything,
 * then arms two socket notifiers that call it again. m_remaining counts what is still to be read,
 * m_inPipe what was read but not delivered. end() closes everything and emits finished(), which
 * can happen inside start(), so the signal has to be connected before that call.
 */
#include "cast/kernel_relay.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <utility>

namespace {
// Larger pipes mean fewer wake-ups per byte; the kernel may grant less.
constexpr int wantedPipeBytes = 1024 * 1024;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A write to a socket whose peer has gone raises SIGPIPE, and splice has no MSG_NOSIGNAL: the
// signal is held back on this thread and taken off again.
ssize_t spliceWithoutSigpipe(int from, int to, size_t length)
{
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const ssize_t moved = ::splice(from, nullptr, to, nullptr, length, SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
    // Kept now because the signal calls below may change errno, which drain() reads afterwards.
    const int error = errno;
    // A SIGPIPE still pending when the mask is restored could be delivered then; the zero timeout
    // takes it without waiting.
    if (moved < 0 && error == EPIPE) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return moved;
}
} // namespace

// Takes over both descriptors. They should already be non-blocking, as SPLICE_F_NONBLOCK covers
// the pipe but not necessarily the sockets.
KernelRelay::KernelRelay(int source, int destination, qint64 length, QObject *parent)
    : QObject(parent), m_source(source), m_destination(destination), m_remaining(length)
{
}

KernelRelay::~KernelRelay()
{
    closeDescriptors();
}

void KernelRelay::closeDescriptors()
{
    // The notifiers go before the descriptors they watch. Each number is set to -1 as it is
    // closed, so the destructor's second call cannot close one the system has since reused.
    m_readable.reset();
    m_writable.reset();
    for (int *descriptor : {&m_source, &m_destination, &m_pipe[0], &m_pipe[1]}) {
        if (*descriptor >= 0)
            ::close(std::exchange(*descriptor, -1));
    }
}

bool KernelRelay::start()
{
    if (::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    ::fcntl(m_pipe[1], F_SETPIPE_SZ, wantedPipeBytes);
    m_pipeCapacity = ::fcntl(m_pipe[1], F_GETPIPE_SZ);
    if (m_pipeCapacity <= 0)
        m_pipeCapacity = 64 * 1024;
    m_readable = std::make_unique<QSocketNotifier>(m_source, QSocketNotifier::Read);
    m_writable = std::make_unique<QSocketNotifier>(m_destination, QSocketNotifier::Write);
    connect(m_readable.get(), &QSocketNotifier::activated, this, &KernelRelay::transfer);
    connect(m_writable.get(), &QSocketNotifier::activated, this, &KernelRelay::transfer);
    transfer();
    return true;
}

void KernelRelay::transfer()
{
    while (!m_ended) {
        const bool filled = fill();
        const bool drained = drain();
        if (m_ended)
            return;
        // Reading is over and the pipe is empty. With a length of 100 and a source that closes
        // after 60, m_remaining stays 40 and the 60 are delivered before the body is reported as
        // not whole; with a negative length a clean close counts as whole.
        if ((m_sourceEnded || m_remaining == 0) && m_inPipe == 0)
            return end(m_remaining <= 0 && m_error.isEmpty(), m_error);
        if (!filled && !drained)
            break;
    }
    if (m_ended)
        return;
    // Read only while the pipe has room, write only while it holds something: the back-pressure.
    m_readable->setEnabled(!m_sourceEnded && m_remaining != 0 && m_inPipe < m_pipeCapacity);
    m_writable->setEnabled(m_inPipe > 0);
}

bool KernelRelay::fill()
{
    if (m_sourceEnded || m_remaining == 0 || m_inPipe >= m_pipeCapacity)
        return false;
    // Asks for nothing beyond the body, so bytes that follow it stay in the source socket.
    qint64 wanted = m_pipeCapacity - m_inPipe;
    if (m_remaining > 0)
        wanted = std::min(wanted, m_remaining);
    const ssize_t moved = ::splice(m_source, nullptr, m_pipe[1], nullptr, size_t(wanted), SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
    if (moved > 0) {
        m_inPipe += moved;
        if (m_remaining > 0)
            m_remaining -= moved;
        return true;
    }
    if (moved < 0 && (errno == EAGAIN || errno == EINTR))
        return false;
    // The source's end, or its failure: what the pipe holds still goes out.
    m_sourceEnded = true;
    if (moved < 0)
        m_error = systemError(errno);
    else if (m_remaining > 0)
        m_error = QStringLiteral("the source closed before the end of the body");
    return true;
}

bool KernelRelay::drain()
{
    if (m_inPipe == 0)
        return false;
    const ssize_t moved = spliceWithoutSigpipe(m_pipe[0], m_destination, size_t(m_inPipe));
    if (moved > 0) {
        m_inPipe -= moved;
        return true;
    }
    if (moved < 0 && (errno == EAGAIN || errno == EINTR))
        return false;
    end(false, moved < 0 ? systemError(errno) : QStringLiteral("the renderer took no more"));
    return false;
}

void KernelRelay::end(bool whole, const QString &error)
{
    // Set before the signal, since transfer() checks it as soon as drain() returns; a slot must
    // therefore delete the relay with deleteLater, not directly.
    m_ended = true;
    closeDescriptors();
    Q_EMIT finished(whole, error);
}

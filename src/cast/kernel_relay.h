#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

/**
 * @brief Moves a body from one socket to another inside the kernel (Linux splice through a pipe),
 * never copying it into the process: at most a pipe's worth is in flight, so the source is read
 * only as fast as the destination takes it. Owns both descriptors and closes them.
 */
class KernelRelay : public QObject
{
    Q_OBJECT

public:
    /** @brief @p length bytes, or up to the source's end when it is negative. */
    KernelRelay(int source, int destination, qint64 length, QObject *parent = nullptr);
    ~KernelRelay() override;

    /** @brief False when no pipe could be made; then finished() never comes. */
    bool start();

Q_SIGNALS:
    /** @brief The body ended: @p whole when every byte reached the destination. */
    void finished(bool whole, const QString &error);

private:
    void transfer();
    /** @brief Source to pipe; false when it could not move anything now. */
    bool fill();
    /** @brief Pipe to destination; false when it could not move anything now. */
    bool drain();
    void end(bool whole, const QString &error);
    /** @brief Closes every descriptor: the destination's peer sees the end once its owner closes too. */
    void closeDescriptors();

    int m_source;
    int m_destination;
    int m_pipe[2]{-1, -1};
    qint64 m_remaining;
    qint64 m_pipeCapacity{0};
    qint64 m_inPipe{0};
    bool m_sourceEnded{false};
    bool m_ended{false};
    QString m_error;
    std::unique_ptr<QSocketNotifier> m_readable;
    std::unique_ptr<QSocketNotifier> m_writable;
};

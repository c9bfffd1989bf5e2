#pragma once

#include "core/result.h"

#include <QObject>

/** @brief One open waiting for mpv to load its file; the awaiting open holds it alive. */
class PendingOpen : public QObject
{
    Q_OBJECT

public:
    explicit PendingOpen(qint64 entryId) : m_entryId(entryId) {}

    /** @brief mpv's playlist entry id of the file being loaded (a redirect moves it). */
    qint64 entryId() const { return m_entryId; }
    void setEntryId(qint64 entryId) { m_entryId = entryId; }

    bool isFinished() const { return m_finished; }
    Result<void> result() const { return m_result; }
    void finish(Result<void> result)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_result = std::move(result);
        Q_EMIT finished();
    }

Q_SIGNALS:
    void finished();

private:
    qint64 m_entryId{-1};
    bool m_finished{false};
    Result<void> m_result{};
};

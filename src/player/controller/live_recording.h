#pragma once

#include <QObject>
#include <QString>

/**
 * @brief The player's instant recording of the playing stream, which a feature above the player
 * provides; the player shows its state and stops it before the stream changes or ends.
 */
class LiveRecording : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isRecording() const = 0;
    /** @brief The running recording's file; "" when none runs. */
    virtual QString recordingPath() const = 0;
    /** @brief Starts recording the playing stream, or stops the running recording. */
    virtual void toggle() = 0;
    /** @brief Ends the running recording (or one still starting) with its file closed; nothing when idle. */
    virtual void stop() = 0;

Q_SIGNALS:
    void stateChanged();
};

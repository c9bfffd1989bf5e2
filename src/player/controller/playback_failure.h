#pragma once

#include <QString>

/** @brief Why a stream cannot play, read from the engine's error text. */
struct PlaybackFailure
{
    /** @brief The cause in a few words, such as "host not found" or "HTTP error 404 Not Found". */
    QString reason{};
    /** @brief Trying again cannot help: the name does not resolve, or the server says the address is gone. */
    bool certain{false};

    /** @brief What the player shows: "Failed to open media: " followed by the reason. */
    QString message() const;

    /** @brief From a PlaybackError's original error (already redacted); the whole text when no cause is known. */
    static PlaybackFailure fromEngineText(const QString &text);
    /** @brief A stream that opened each time but never moved. */
    static PlaybackFailure stalled();
};

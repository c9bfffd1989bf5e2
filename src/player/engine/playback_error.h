#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

/** @brief A failure of the playback engine: what failed, in words, and the underlying error text. */
struct PlaybackError
{
    QString message{};
    /** @brief Never set by the engine. */
    std::optional<QString> code{};
    QString originalError{};

    /** @brief The form written to the log. */
    QString toString() const;
};

Q_DECLARE_METATYPE(PlaybackError)

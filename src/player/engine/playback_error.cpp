/*
 * Joins the three fields into one string, with a missing code written as null.
 */
#include "player/engine/playback_error.h"

QString PlaybackError::toString() const
{
    return QStringLiteral("PlaybackError(message: ") + message + QStringLiteral(", code: ") +
           code.value_or(QStringLiteral("null")) + QStringLiteral(", originalError: ") + originalError +
           QLatin1Char(')');
}

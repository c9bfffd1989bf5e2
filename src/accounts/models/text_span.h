#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <limits>
#include <optional>

/**
 * @brief Where one text of a compact list lies in the list's shared UTF-8 buffer. Records keep
 * these instead of one string per field, so a list of many thousand records is a few allocations.
 */
struct TextSpan
{
    /** @brief Buffers stay below this, so an offset and a length fit 32 bits each. */
    static constexpr qsizetype maxBufferSize = qsizetype(std::numeric_limits<quint32>::max() - 1);
    static constexpr quint32 absentLength = std::numeric_limits<quint32>::max();

    quint32 offset{0};
    quint32 length{absentLength};

    /** @brief @p piece must lie inside @p buffer. */
    static TextSpan of(const QByteArray &buffer, QByteArrayView piece)
    {
        return {quint32(piece.data() - buffer.constData()), quint32(piece.size())};
    }

    bool isAbsent() const { return length == absentLength; }
    QByteArrayView bytesIn(const QByteArray &buffer) const
    {
        return isAbsent() ? QByteArrayView() : QByteArrayView(buffer.constData() + offset, length);
    }
    /** @brief Malformed UTF-8 is replaced, not refused. */
    QString textIn(const QByteArray &buffer) const { return QString::fromUtf8(bytesIn(buffer)); }
    QString textOr(const QByteArray &buffer, const QString &fallback) const
    {
        return isAbsent() ? fallback : textIn(buffer);
    }
    std::optional<QString> optionalTextIn(const QByteArray &buffer) const
    {
        return isAbsent() ? std::nullopt : std::optional(textIn(buffer));
    }
};

#pragma once

#include "core/result.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

/** @brief Request headers of one open, name to value. */
using HttpHeaders = QMap<QString, QString>;

/** @brief Headers split the way mpv takes them: the User-Agent option and the other header lines. */
struct MpvRequestHeaders
{
    /** @brief Empty when the caller gave none or a blank one; the engine then keeps mpv's own. */
    QString userAgent{};
    QStringList fields{};
};

/**
 * @brief What the engine lets mpv open: network streams of the allowed schemes and local files
 * the user picked. Anything else (other protocols, mpv's own pseudo-protocols, files named by a
 * playlist or a server) is refused before it reaches mpv.
 */
class MediaSourcePolicy
{
public:
    /** @brief Lets open() play this local file (the user chose it in a file dialog). */
    void allowLocalFile(const QString &path);

    /** @brief The text to hand to mpv for @p url, or why it is refused. */
    Result<QString> mpvTarget(const QString &url) const;

    /** @brief The absolute path of a local file given as a path or a file URI; empty otherwise. */
    static QString localPath(const QString &pathOrUri);

    /** @brief The headers for mpv, or why one is refused (a name that is no token, a control character other than tab in a value). */
    static Result<MpvRequestHeaders> requestHeaders(const HttpHeaders &headers);

private:
    QSet<QString> m_pickedFiles;
};

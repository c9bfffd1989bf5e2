#pragma once

#include <QImage>
#include <QQuickImageProvider>

/**
 * @brief The QR code of a text, black modules on white, error-correction level L, the smallest
 * version that holds the text; the modules are scaled to whole pixels and centred inside the
 * quiet zone. A null image when the text cannot be encoded.
 */
QImage renderQrCode(const QString &text, int side, int quietZone);

/**
 * @brief "image://qr/<percent-encoded text>" as a QR code of sourceSize (100 x 100 by default)
 * with a quiet zone of a tenth of it. Thread-safe: the engine may ask from its loader threads.
 */
class QrImageProvider : public QQuickImageProvider
{
public:
    QrImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

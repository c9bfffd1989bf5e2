/*
 * Encodes a text as a QR code, paints it module by module into a square image and serves that
 * image to QML on request.
 */
#include "accounts/screens/qr_image_provider.h"

#include <QPainter>
#include <QUrl>

#include <qrencode.h>

#include <memory>

QImage renderQrCode(const QString &text, int side, int quietZone)
{
    const QByteArray data = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeData(int(data.size()),
        reinterpret_cast<const unsigned char *>(data.constData()), 0, QR_ECLEVEL_L), &QRcode_free);
    const int inner = side - 2 * quietZone;
    // This also keeps moduleSize at 1 or more, because a code wider than the room inside the quiet
    // zone gives a null image.
    if (!code || inner < code->width)
        return {};
    const int moduleSize = inner / code->width;
    // Pixels left over by the division widen the border: side 100, quiet zone 10 and 21 modules
    // give 3-pixel modules and an offset of 18.
    const int offset = (side - moduleSize * code->width) / 2;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each byte is the module's colour; the others describe its role.
            if (code->data[y * code->width + x] & 1)
                painter.fillRect(offset + x * moduleSize, offset + y * moduleSize, moduleSize, moduleSize, Qt::black);
        }
    }
    return image;
}

QrImageProvider::QrImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage QrImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const int side = requestedSize.width() > 0 ? requestedSize.width() : 100;
    QImage image = renderQrCode(QUrl::fromPercentEncoding(id.toUtf8()), side, side / 10);
    if (size)
        *size = image.size();
    return image;
}

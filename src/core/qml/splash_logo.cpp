/*
 * Turns the embedded Base64 text into PNG bytes, decodes these into one shared QImage and draws it
 * scaled to the item. The text is decoded only when splashLogoBytes() is called, and image() calls
 * it once, on first use. Painting and the valid property both read that same image, so they agree
 * on whether there is a logo to show.
 */
#include "splash_logo.h"

#include <QPainter>

namespace {
// The PNG as Base64 text.
constexpr char splashLogoBase64[] =
    "iVBORw0KGgoAAAANSUhEUgAAAMwAAAB/CAYAAACjfC0pAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAJqElEQVR42u2db4xU5RXGn/O+"
    "sws7Oyv/FmqbfqgGkmpdLKYGQzU1pq2kWGkgtmlTShckTaXlS2OtYFKaCFZDYwJSW826IIEPJNCAUKgaaBtiSDAlhVRNsCFtGmMF"
    "BNzZ2WVn7vv0wy4WcZd7Z12YmXuf3ycS7iZ3zj2/e97z3jN3ACGEEEIIUWOsEU+a6zGumC/M8B43MWAajdcZbZwuZx1fM+MFo31g"
    "Du9FEd4slIonbAUuSJirxNnuiRObWL7PaAthnAtgvNKwoekDbD/BnWVr2jOp89w5CTMWUe1uuyswPArgawByyrNUUgHwitGtzS/t"
    "OSRhRkFxc+tMi/AEgG8onzLVJOylw8rC4t5jEibJWnfj1EIpX9oAYnGj9ljik6cBDJvzpfxPbfmpooQZafnVNe7GYLldAG5RzggA"
    "x10UzW9Z1n+yXk7I1cuJ9LxQuCdY7ohkEZfQEbw/0vNC4R5VmMtkceDLALxyRAy3KRBg97YtKR7IvDB9z4+/IXj/OoDJygtxBc64"
    "KLq91suzmgrDjVMLpZbSawA6qu8K0WOw4yBOw3gatD7lVB1jbAGtHYZ2AzsItI2mp8n35efUciOgps81hnbDqpElELbDw+2uuHA0"
    "0KJB5U37afVvzIfXyAw+F9ysgDAf4IIqeumOUr60AUBn5ipMsav1VjMcTXoOBjtMb2uigLeVfOnBO0y3KDxGYHbSxQU9vlir5zQ1"
    "2yUzhzVVCPti5PCgZEkfUcDbkbOlNGxJmjoWYU2mKszQuMtfE/YqTwVz3Uqt9OMYOg34ebKWyN1VizGamlSYodmweFkMWyRLdgjm"
    "upNWGlpYmYkKc7Z74sRmlk/FbTgY7HDk8CBpkVIpQ1sDRu8DuxL0NOUBa5p2raecr3mFaWL5PsTvzgV6WyNZsgdpEb17HECIS6Wm"
    "UJ6X+iWZ0RYmOGqnGvxsbwQAtjO+GiXJpQYWhusxbujLXzEn5XYpbTK+AWBud4KMmsvtaE6tMMV8YQZivilJoKfiwlGlTLap+HDU"
    "gJ6Yw1qKpcKM1ArjPW6K34Ww4+pdBCOrEHY8NqeIm9O7JAuYFn8QTitdxODNMz4XCExNrzDG6xLsCkgYMSQDz8QeQ05IrTCJXoWk"
    "qWPx/1wojUlONaowQjQ6EkaIKtB7vq7GXagSmi2HFQiYP7Ru+HeI3M+Ys3cVHVUYcfm6OocVIJbC0A5DO2C3Oc+DnuEH5qmblIQR"
    "H+FiZfk4j/pK2AVGdypIEkZ8WGLQPtJ/EXajhz3vyGcd7HMKloQRiZzi3RailzzDw4S1KSISRsRbkwOwJMdon2e00EhdDwkjEjAF"
    "sMcduN3BblM4JIxIxheM0VaHsM4qvF7hkDAiyUqNmGee+xzDjx2CfjhKwoj49gbjDViBgD86hLnmqVcVShgRK47h00Y8bZXwogc+"
    "r4hIGJGo4tiXwLDDkatBvbhdwohE18vA7+QQ9mvMRsKIhAy9+V5jNhJGVCeOxmwkjBhFf6MxGwkjqrVGYzYSRowCjdlIGDEKNGYj"
    "YUTVKzWN2UgYUW17ozEbCSOqF0djNhJGjKbiDI7ZeIaHtZsmYUTya7/EAT9RKCSMSAy/qRhIGCEkjLgqHc1LikFyNB6eXQKATQF4"
    "RqGQMOJKXQt4xMyvjYC3FA0JI0bmHRqeoncvhwhUOCSMGLaioB/AczB0B7h+6BdEJYwYkT2M7Df6qQ0JI67MP2h+bQD/pqssYcTI"
    "nAng04D7A8GgcEgYMXyjUoHD5rLP/c5FoaiASBgxoit2EOaeDOC/XKSiImHEsJjxnxXi1zB3CNolljBiBFGAngA8E7zbhsgqioiE"
    "EcMTaLY9om2A4X09T5EwYsQ+ZXCcJQBvQV8wljBiRDTOImFEfEXROIuEEUnROIuEEQnQOIuEEQnQOIuEEQkaFY2zSBiRzBWNs0gY"
    "cdGG0zC0D/dfGmdpbPTWmKsT1V0fEwXoIfBE5N23YP6QgqQKIy4WmArWWw4AcT+AfgIHIrjnNM4iYcQwhJwbALAOhnWKhpZkQkgY"
    "IUSdCUPjhdiDjC26LGIoF/JjklONKozRPkhgVbsyRQCAwabEHmN2Pr3COLyXIEoSRgzeOxGfCwacSq0wUYQ344PEDjN6pUvGq4tn"
    "zsCO2JwyvJFaYQql4gkAfTF3jLZccLOUMtkmF7lZBNpiDusr5Isn0rskW4ELoP0p7riAMF8pk20Cw/0JMmq/fRsDqRVmsKfnjgRH"
    "LfAO05U2mWUGwAWxWcIkudTgwpStaQ+AuFcDOYvCY+plMti7GH2OYVWC3CyXXdPe1AszqfPcOQCvxDf/mG3kI0qhjAlDPkJgdoJD"
    "Xx3KpXQLMxgUtzbZcVjkGDqVRtnAMXQasWgsc2jMc7dWwentbt0DYl6yvgdbaPYkaZr1TekyzAJ/YcD3E/7JntYlvTX5ufSazZLR"
    "YSUSfoPKiEU+sEsbAenDO0z3gV1VyEJ6rKqZ3LUMVm93azeIH1bxJwGwnc7c7ooPR6n3CjdmRfHM5SI3a3DrmAuqunEbNrV29nZm"
    "UhhunFootZReA9AxihPvIey4AacJngGtlIZkosMUkNcPrVXetYAzKenm8wabQmCqgbckeCg5THBwLN+f/7ItP1XMpDAA0Pf8+BuC"
    "968DmKx7r7gCZ1wU3d6yrP9kTTcmah2FlmX9JwPsAcQ/mxHZpRJoD9RalroQBgDalhQPBNi9QEqWH2JMK0ugfb1tafFgXaws6yky"
    "Q8uzXaPpaUQqOe6iaH49VJa6qjCXLs/yffk5MGyCXtqVZQjDpnxffk49yVJ3FeZSiptbZ1rA2qQPN0Vq2EOPVYXFvcfq8eTq/res"
    "Sl1td9LCSgBfBdCkfEolZQCvGt3a/NKeun7JYcP8+NvZ7okTm0J5npktBDgXgF6W0dj0AdxH2s6ya9pbi0HKVAvzkQXudjQXS4UZ"
    "nriZwFSSE4w2rnEX7LjbjF+54jG0vxjw54b9jMYLZnbegFOR4Y1CvnjiWn/5K7PCpI3ersJqGH8Zk3G/al1aXK1o1Ra9yE8IVZhr"
    "R3Fz60yLeAfoPlPXSzIL79Db4XrdfZIwKef930+a0Nw08KwB322wC76tv9z80OQfnT2vq1g9env/KBnfNPBbNpgsQ9Xse+ObB4jk"
    "3z8RqjBjsQzD3xv5M9DjVi3P1PRfm7tMxDv0GSSMEELCXI3ljB3WZ5AwIiGFxb3HDNjWsMsxw1b1LxLmmtJfbn6oEaUxw9b+gebl"
    "uoKjjJ9C8MkYiweXl93CPoXAzw7+2/6DgP+OzZXWg0shhBBCCCGEEEIIIYQQQgghhBBCZI3/ASlnsWJDnshxAAAAAElFTkSuQmCC";
} // namespace

QByteArray splashLogoBytes()
{
    // fromRawData() wraps the constant array without copying it, which works because the array
    // lives as long as the program; fromBase64() then returns a new array of its own. The - 1
    // leaves out the terminating null character that sizeof counts.
    return QByteArray::fromBase64(QByteArray::fromRawData(splashLogoBase64, sizeof(splashLogoBase64) - 1));
}

SplashLogo::SplashLogo(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Centring halves the spare space, so the edges of the drawn image can fall between pixels.
    setAntialiasing(true);
}

const QImage &SplashLogo::image()
{
    // A function-local static is initialised once even if two threads arrive together, which
    // matters because Qt Quick may call paint() on its render thread while QML reads valid on the
    // main one. A failed decode is kept too: the image then stays null and is not tried again.
    static const QImage decoded = QImage::fromData(splashLogoBytes(), "PNG");
    return decoded;
}

void SplashLogo::paint(QPainter *painter)
{
    const QImage &logo = image();
    // A null image has no size to scale from, so the item stays empty.
    if (logo.isNull())
        return;
    // The smaller of the two scale factors decides, so nothing is cropped. The logo of 204 by 127
    // in an item of 408 by 400 becomes 408 by 254, and the target starts at x 0 and y (400 - 254)
    // / 2 = 73.
    const QSizeF fitted = QSizeF(logo.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    // Without this hint the painter picks the nearest source pixel when scaling, which makes edges
    // look jagged.
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, logo);
}

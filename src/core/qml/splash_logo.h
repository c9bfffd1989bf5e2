#pragma once

#include <QByteArray>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/** @brief The bytes of the player's logo, a PNG of 204 by 127 pixels built into the program. */
QByteArray splashLogoBytes();

/**
 * @brief The logo that the splash screen and the dashboard header show, fitted inside the item and
 * centred. The image is decoded once and kept for the process; `valid` is false when it cannot be
 * decoded, so that the page can show its stand-in.
 */
class SplashLogo : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool valid READ isValid CONSTANT)

public:
    explicit SplashLogo(QQuickItem *parent = nullptr);

    static const QImage &image();
    bool isValid() const { return !image().isNull(); }
    void paint(QPainter *painter) override;
};

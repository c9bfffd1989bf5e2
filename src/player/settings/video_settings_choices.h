#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PlaybackEngine;

/**
 * @brief What the Video Settings sheet offers and sets: the six speeds and their cycle, and the
 * rows of the audio and video tracks, each list headed by the "auto" and "no" entries that the
 * sheet adds to the engine's real tracks. UI thread for the setters.
 */
class VideoSettingsChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<double> speeds READ speeds CONSTANT)

public:
    using QObject::QObject;

    static QList<double> speeds() { return {0.5, 0.75, 1.0, 1.25, 1.5, 2.0}; }

    /** @brief The speed after @p rate in the list, 2.0 wrapping to 0.5; a rate not in the list gives 0.5. */
    Q_INVOKABLE static double nextSpeed(double rate);
    /** @brief "0.5x", "1.0x", "1.25x": the number with at least one decimal. */
    Q_INVOKABLE static QString speedText(double speed);
    /** @brief speedText of each speed, in the list's order. */
    Q_INVOKABLE static QStringList speedTexts();
    /** @brief The place of @p rate in the list; -1 when it is not there. */
    Q_INVOKABLE static int speedIndex(double rate) { return int(speeds().indexOf(rate)); }
    /**
     * @brief One map per row: id (text), text and selected. Audio rows read the title, else the
     * language, else the id; video rows "W x H title" with "?" for a missing size.
     * @p type is "audio" or "video"; @p tracks is the engine's track list.
     */
    Q_INVOKABLE static QVariantList trackRows(const QVariantList &tracks, const QString &type);
    /** @brief Selects the row's track of @p type ("audio" or "video") on @p engine; failures are logged. */
    Q_INVOKABLE static void selectTrack(PlaybackEngine *engine, const QString &type, const QString &id);
    /** @brief Sets the rate (only above 0); failures are logged. */
    Q_INVOKABLE static void setSpeed(PlaybackEngine *engine, double speed);
};

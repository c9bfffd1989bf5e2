#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * @brief What the subtitle sheets offer: the text colours, backgrounds and search languages with
 * their cycles, the size and delay steps of the Left and Right keys, and the texts of a result row.
 */
class SubtitleChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** @brief {label, value} maps: White, Yellow, Cyan, Green. */
    Q_INVOKABLE static QVariantList textColors();
    /** @brief {label, value} maps: None, Translucent, Solid Black. */
    Q_INVOKABLE static QVariantList backgrounds();
    Q_INVOKABLE static QStringList languages();
    /** @brief The colour after @p current, wrapping; one not in the table gives White. */
    Q_INVOKABLE static quint32 nextTextColor(quint32 current);
    /** @brief The background after @p current, wrapping; one not in the table gives None. */
    Q_INVOKABLE static quint32 nextBackground(quint32 current);
    /** @brief The language after @p code, "de" wrapping to "ar"; an unknown code gives "ar". */
    Q_INVOKABLE static QString nextLanguage(const QString &code);
    /** @brief The place of @p value in the colour or background table; -1 when absent. */
    Q_INVOKABLE static int textColorIndex(quint32 value);
    Q_INVOKABLE static int backgroundIndex(quint32 value);
    /** @brief @p size moved by 2 in @p direction (-1 or +1), kept within 16..72. */
    Q_INVOKABLE static double steppedFontSize(double size, int direction);
    /** @brief @p delay moved by 0.5 s in @p direction, kept within -5..5. */
    Q_INVOKABLE static double steppedDelay(double delay, int direction);
    /** @brief "Sync Delay" value text: one decimal and "s" ("-0.5s", "5.0s"). */
    Q_INVOKABLE static QString delayText(double delay);
    /** @brief The shortest decimal form with at least one digit after the point ("7.5", "0.0"). */
    Q_INVOKABLE static QString ratingText(double rating);
};

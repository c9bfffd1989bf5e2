/*
 * Holds the fixed subtitle options and the steps between them. The colour tables feed both the
 * lists for QML and the cycling, so the order of a table's rows is the order shown and the order
 * stepped through, and an index from a lookup fits the list. Size and delay move in bounded steps
 * instead, and the last functions format numbers for display.
 */
#include "player/settings/subtitle_choices.h"

#include <QList>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {
struct Choice
{
    const char *label;
    quint32 value;
};

const QList<Choice> &colorTable()
{
    // Built on the first call and shared afterwards, which makes returning a reference valid. The
    // labels are string literals, so their raw pointers stay good.
    static const QList<Choice> table{
        {"White", 0xFFFFFFFF}, {"Yellow", 0xFFFFEB3B}, {"Cyan", 0xFF00BCD4}, {"Green", 0xFF69F0AE}};
    return table;
}

const QList<Choice> &backgroundTable()
{
    static const QList<Choice> table{{"None", 0}, {"Translucent", 1929379840u}, {"Solid Black", 4278190080u}};
    return table;
}

QVariantList asMaps(const QList<Choice> &table)
{
    QVariantList maps;
    for (const Choice &choice : table)
        maps.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(choice.label)},
                                {QStringLiteral("value"), choice.value}});
    return maps;
}

int indexIn(const QList<Choice> &table, quint32 value)
{
    const auto found = std::find_if(table.begin(), table.end(), [value](const Choice &c) { return c.value == value; });
    // -1 marks a value that matches no row exactly.
    return found == table.end() ? -1 : int(found - table.begin());
}

quint32 nextIn(const QList<Choice> &table, quint32 current)
{
    const int index = indexIn(table, current);
    // Green at index 3 goes to (3 + 1) % 4 = 0, White; an unlisted value also restarts at the
    // first row.
    return index < 0 ? table.first().value : table.at((index + 1) % table.size()).value;
}
} // namespace

QVariantList SubtitleChoices::textColors()
{
    return asMaps(colorTable());
}

QVariantList SubtitleChoices::backgrounds()
{
    return asMaps(backgroundTable());
}

QStringList SubtitleChoices::languages()
{
    return {QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("es"), QStringLiteral("de")};
}

quint32 SubtitleChoices::nextTextColor(quint32 current)
{
    return nextIn(colorTable(), current);
}

quint32 SubtitleChoices::nextBackground(quint32 current)
{
    return nextIn(backgroundTable(), current);
}

QString SubtitleChoices::nextLanguage(const QString &code)
{
    const QStringList codes = languages();
    const qsizetype index = codes.indexOf(code);
    // After "de" comes "ar" again, and an unknown code also gives "ar".
    return index < 0 ? codes.first() : codes.at((index + 1) % codes.size());
}

int SubtitleChoices::textColorIndex(quint32 value)
{
    return indexIn(colorTable(), value);
}

int SubtitleChoices::backgroundIndex(quint32 value)
{
    return indexIn(backgroundTable(), value);
}

double SubtitleChoices::steppedFontSize(double size, int direction)
{
    // From 71 a step up gives 72, not 73. A size already out of range is pulled back in, even with
    // direction 0.
    return std::clamp(size + 2.0 * direction, 16.0, 72.0);
}

double SubtitleChoices::steppedDelay(double delay, int direction)
{
    // Half-second steps: 4.8 with direction 1 would be 5.3 and stops at 5.0.
    return std::clamp(delay + 0.5 * direction, -5.0, 5.0);
}

QString SubtitleChoices::delayText(double delay)
{
    // -0.0 reads as 0.0.
    return QString::number(delay == 0.0 ? 0.0 : delay, 'f', 1) + QLatin1Char('s');
}

QString SubtitleChoices::ratingText(double rating)
{
    // The 'g' format drops trailing zeros, so 7.0 arrives as "7" and gets its ".0" back, while 7.5
    // stays as it is. Text with an exponent is left alone, as a suffix after it would not read as
    // a number.
    QString text = QString::number(rating, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

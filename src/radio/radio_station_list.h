#pragma once

#include "core/result.h"
#include "radio/radio_station.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

/** @brief The stations of one directory answer and why the unreadable elements were left out. */
struct RadioStationList
{
    QList<RadioStation> stations{};
    QStringList skipped{};
};

/**
 * @brief Reads a JSON array of stations in array order. A body that is no JSON array fails; an element
 * that is no object or no readable station is skipped, so one bad entry costs only itself. Any thread.
 */
Result<RadioStationList> parseRadioStationList(const QByteArray &body);

/** @brief The stations whose name holds @p text in any case, in their order. */
QList<RadioStation> filterStationsByName(const QList<RadioStation> &stations, const QString &text);

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <type_traits>

/** @brief The name of a JSON type in log lines: "null", "bool", "number", "text", "list", "map". */
QString jsonTypeName(QJsonValue::Type type);

/** @brief Logs that element @p index of the named list was skipped because it is not an object. */
void logSkippedListElement(const QString &listName, qsizetype index, const QString &typeName);

/**
 * @brief Converts every object of @p list in order. An element that is not an object is skipped
 * and logged, so one bad element never costs the rest of the list.
 */
template <class Convert>
auto readObjectList(const QJsonArray &list, const QString &listName, Convert convert)
{
    QList<std::invoke_result_t<Convert, const QJsonObject &>> records;
    records.reserve(list.size());
    for (qsizetype index = 0; index < list.size(); ++index) {
        const QJsonValue element = list.at(index);
        if (element.isObject())
            records.append(convert(element.toObject()));
        else
            logSkippedListElement(listName, index, jsonTypeName(element.type()));
    }
    return records;
}

/*
 * Supplies the parts of readObjectList that need no template: a log name for the JSON type found,
 * and the warning about a skipped element.
 */
#include "accounts/models/json_list_reader.h"

#include "accounts/accounts_log.h"

QString jsonTypeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("bool");
    case QJsonValue::Double:
        return QStringLiteral("number");
    case QJsonValue::String:
        return QStringLiteral("text");
    case QJsonValue::Array:
        return QStringLiteral("list");
    case QJsonValue::Object:
        return QStringLiteral("map");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("undefined");
}

void logSkippedListElement(const QString &listName, qsizetype index, const QString &typeName)
{
    // A number at index 3 of "getUserCategories" logs "getUserCategories: skipped element 3,
    // expected a map, got number". The index counts from 0.
    Log::warning(lcAccounts(), QStringLiteral("%1: skipped element %2, expected a map, got %3")
                                   .arg(listName)
                                   .arg(index)
                                   .arg(typeName));
}

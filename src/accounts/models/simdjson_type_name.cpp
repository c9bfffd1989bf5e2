/*
 * Maps the value types of simdjson's two front ends, DOM and on-demand, to the names jsonTypeName
 * gives for Qt's JSON types, so that messages read alike whichever reader met the value.
 */
#include "accounts/models/simdjson_type_name.h"

#include "accounts/models/json_list_reader.h"

QString simdjsonTypeName(simdjson::dom::element_type type)
{
    switch (type) {
    case simdjson::dom::element_type::ARRAY:
        return jsonTypeName(QJsonValue::Array);
    case simdjson::dom::element_type::OBJECT:
        return jsonTypeName(QJsonValue::Object);
    // QJsonValue has one number type, so the three number kinds share a name: 5,
    // 18446744073709551615 and 1.5 are all reported as Double.
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
        return jsonTypeName(QJsonValue::Double);
    case simdjson::dom::element_type::STRING:
        return jsonTypeName(QJsonValue::String);
    case simdjson::dom::element_type::BOOL:
        return jsonTypeName(QJsonValue::Bool);
    // Null leaves the switch for the return below it, which also gives a value outside the
    // enumerators a name.
    case simdjson::dom::element_type::NULL_VALUE:
        break;
    }
    return jsonTypeName(QJsonValue::Null);
}

QString simdjsonTypeName(simdjson::ondemand::json_type type)
{
    switch (type) {
    case simdjson::ondemand::json_type::array:
        return jsonTypeName(QJsonValue::Array);
    case simdjson::ondemand::json_type::object:
        return jsonTypeName(QJsonValue::Object);
    case simdjson::ondemand::json_type::number:
        return jsonTypeName(QJsonValue::Double);
    case simdjson::ondemand::json_type::string:
        return jsonTypeName(QJsonValue::String);
    case simdjson::ondemand::json_type::boolean:
        return jsonTypeName(QJsonValue::Bool);
    case simdjson::ondemand::json_type::null:
        break;
    }
    return jsonTypeName(QJsonValue::Null);
}

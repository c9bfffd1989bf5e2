#include "accounts/models/simdjson_type_name.h"

#include "accounts/models/json_list_reader.h"

QString simdjsonTypeName(simdjson::dom::element_type type)
{
    switch (type) {
    case simdjson::dom::element_type::ARRAY:
        return jsonTypeName(QJsonValue::Array);
    case simdjson::dom::element_type::OBJECT:
        return jsonTypeName(QJsonValue::Object);
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
        return jsonTypeName(QJsonValue::Double);
    case simdjson::dom::element_type::STRING:
        return jsonTypeName(QJsonValue::String);
    case simdjson::dom::element_type::BOOL:
        return jsonTypeName(QJsonValue::Bool);
    case simdjson::dom::element_type::NULL_VALUE:
        break;
    }
    return jsonTypeName(QJsonValue::Null);
}

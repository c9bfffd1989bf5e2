#pragma once

#include <QString>

#include <simdjson.h>

/** @brief The JSON type's name as the Qt reader's messages give it, for the DOM's element types. */
QString simdjsonTypeName(simdjson::dom::element_type type);
/** @brief The same for the on-demand reader's types. */
QString simdjsonTypeName(simdjson::ondemand::json_type type);

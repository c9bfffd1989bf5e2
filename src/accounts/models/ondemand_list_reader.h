#pragma once

#include "accounts/models/json_field.h"
#include "accounts/models/json_list_reader.h"
#include "accounts/models/simdjson_type_name.h"

#include <QByteArray>
#include <QList>

#include <simdjson.h>

#include <optional>
#include <string_view>
#include <utility>

/**
 * @brief Reading a server list straight from its body with simdjson's on-demand reader: one pass
 * and no tree, so a body of tens of megabytes touches little memory besides its own. The list
 * decoders read their members through this and keep the Qt reader for what simdjson refuses.
 */
namespace OndemandListReader {
namespace ondemand = simdjson::ondemand;

/** @brief A fault found mid-list: the body is decided by the Qt reader. */
struct Fault
{
};

template <class T>
T valueOf(simdjson::simdjson_result<T> result)
{
    T value;
    if (std::move(result).get(value) != simdjson::SUCCESS)
        throw Fault{};
    return value;
}

inline QByteArrayView bytesOf(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

/** @brief The key of @p field, unescaped. */
std::string_view keyOf(ondemand::field &field);

/** @brief Reads through a value the list does not keep, checking it as a full parse would. */
void checkValue(ondemand::value value);

/** @brief @p value as the list builders read it; @p storage holds the compact JSON of an object or array. */
JsonFieldView viewOf(ondemand::value value, QByteArray &storage);

JsonField fieldOf(const JsonFieldView &view);

/** @brief "Expected List, got <type>" for a body whose root is no list; none when simdjson cannot read it. */
std::optional<QString> rootError(const QByteArray &body);

/**
 * @brief Reads the list @p body: @p readObject gets each object element in order (an
 * ondemand::object), and the result is the success of what @p finish returns. Any other element is
 * checked, then logged as skipped once the whole body has read. A body simdjson refuses (integers
 * beyond 64 bits, text that is no JSON), or where a Fault is thrown, is decided by @p readWithQt.
 */
template <class ReadObject, class Finish, class ReadWithQt>
auto readList(QByteArray &body, const QString &listName, ReadObject readObject, Finish finish, ReadWithQt readWithQt)
    -> decltype(readWithQt())
{
    using Read = decltype(readWithQt());
    // simdjson reads a few bytes past the end. The room the body already has serves, so a body the
    // caller still holds is not copied; data_ptr() does not detach.
    if (body.data_ptr().freeSpaceAtEnd() < qsizetype(simdjson::SIMDJSON_PADDING))
        body.reserve(body.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    const size_t readable = size_t(body.size() + body.data_ptr().freeSpaceAtEnd());
    ondemand::parser parser;
    ondemand::document document;
    ondemand::array list;
    if (parser.iterate(body.constData(), size_t(body.size()), readable).get(document) != simdjson::SUCCESS)
        return readWithQt();
    if (document.get_array().get(list) != simdjson::SUCCESS) {
        const std::optional<QString> error = rootError(body);
        return error ? Read::failure(*error) : readWithQt();
    }
    try {
        QList<std::pair<qsizetype, QString>> skipped;
        qsizetype index = -1;
        for (auto item : list) {
            ++index;
            ondemand::value element = valueOf(std::move(item));
            const ondemand::json_type type = valueOf(element.type());
            if (type == ondemand::json_type::object) {
                readObject(valueOf(element.get_object()));
                continue;
            }
            skipped.append({index, simdjsonTypeName(type)});
            checkValue(element);
        }
        // Nothing may follow the list.
        if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
            throw Fault{};
        for (const auto &[at, type] : skipped)
            logSkippedListElement(listName, at, type);
        return Read::success(finish());
    } catch (const Fault &) {
        return readWithQt();
    }
}
} // namespace OndemandListReader

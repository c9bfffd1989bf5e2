#include "accounts/models/live_channel.h"

#include "accounts/models/json_field.h"

#include <array>

namespace {
using JsonRead::integer;
using JsonRead::integerOr;
using JsonRead::text;
using JsonRead::textForm;
using JsonRead::textFormOr;
using JsonRead::textOr;

struct Member
{
    std::string_view key;
    LiveChannel::MemberReader read;
};

// In field order, which is also the order toJson writes.
constexpr std::array<Member, 17> members{{
    {"stream_id", [](LiveChannel &c, const JsonField &v) { c.stream_id = integerOr(v, 0); }},
    {"name", [](LiveChannel &c, const JsonField &v) { c.name = textOr(v, {}); }},
    {"container_extension", [](LiveChannel &c, const JsonField &v) { c.container_extension = textOr(v, {}); }},
    {"episode_id", [](LiveChannel &c, const JsonField &v) { c.episode_id = integer(v); }},
    {"stream_type", [](LiveChannel &c, const JsonField &v) { c.stream_type = text(v); }},
    {"is_adaptive", [](LiveChannel &c, const JsonField &v) { c.is_adaptive = integer(v); }},
    {"is_adult", [](LiveChannel &c, const JsonField &v) { c.is_adult = integer(v); }},
    {"direct_time_shift", [](LiveChannel &c, const JsonField &v) { c.direct_time_shift = textFormOr(v, QStringLiteral("0")); }},
    {"stream_title", [](LiveChannel &c, const JsonField &v) { c.stream_title = textForm(v); }},
    {"category_id", [](LiveChannel &c, const JsonField &v) { c.category_id = integerOr(v, 0); }},
    {"custom_rating", [](LiveChannel &c, const JsonField &v) { c.custom_rating = textForm(v); }},
    {"stream_display_icon", [](LiveChannel &c, const JsonField &v) { c.stream_display_icon = textForm(v); }},
    {"stream_url", [](LiveChannel &c, const JsonField &v) { c.stream_url = textFormOr(v, {}); }},
    {"added", [](LiveChannel &c, const JsonField &v) { c.added = textForm(v); }},
    {"category_info", [](LiveChannel &c, const JsonField &v) { c.category_info = textForm(v); }},
    {"direct_source", [](LiveChannel &c, const JsonField &v) { c.direct_source = textForm(v); }},
    {"stream_icon", [](LiveChannel &c, const JsonField &v) { c.stream_icon = textFormOr(v, {}); }},
}};

QLatin1String latin1(std::string_view key)
{
    return QLatin1String(key.data(), qsizetype(key.size()));
}

template <class T>
void insertIfSet(QJsonObject &object, std::string_view key, const std::optional<T> &value)
{
    if (value)
        object.insert(latin1(key), *value);
}
} // namespace

LiveChannel LiveChannel::fromJson(const QJsonObject &object)
{
    LiveChannel channel;
    for (const Member &member : members)
        member.read(channel, JsonField::from(object.value(latin1(member.key))));
    return channel;
}

LiveChannel::MemberReader LiveChannel::memberReader(std::string_view key)
{
    for (const Member &member : members) {
        if (member.key == key)
            return member.read;
    }
    return nullptr;
}

QJsonObject LiveChannel::toJson() const
{
    QJsonObject object;
    object.insert(QLatin1String("stream_id"), stream_id);
    object.insert(QLatin1String("name"), name);
    object.insert(QLatin1String("container_extension"), container_extension);
    insertIfSet(object, "episode_id", episode_id);
    insertIfSet(object, "stream_type", stream_type);
    insertIfSet(object, "is_adaptive", is_adaptive);
    insertIfSet(object, "is_adult", is_adult);
    object.insert(QLatin1String("direct_time_shift"), direct_time_shift);
    insertIfSet(object, "stream_title", stream_title);
    object.insert(QLatin1String("category_id"), category_id);
    insertIfSet(object, "custom_rating", custom_rating);
    insertIfSet(object, "stream_display_icon", stream_display_icon);
    object.insert(QLatin1String("stream_url"), stream_url);
    insertIfSet(object, "added", added);
    insertIfSet(object, "category_info", category_info);
    insertIfSet(object, "direct_source", direct_source);
    object.insert(QLatin1String("stream_icon"), stream_icon);
    return object;
}

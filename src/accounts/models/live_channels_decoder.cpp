/*
 * Turns a channel list body into a LiveChannelList on a pool thread. decode() bounds the size,
 * then lets readList() stream the body through readChannel(), which feeds one shared builder and
 * ends each object with commit() or discard(). When that pass gives up, decodeWithQt() parses the
 * same body from the start into a list of its own, so channels gathered before the fault are not
 * mixed in.
 */
#include "accounts/models/live_channels_decoder.h"

#include "accounts/models/json_list_reader.h"
#include "accounts/models/ondemand_list_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent>

namespace {
using Channels = Result<LiveChannelList>;
namespace ondemand = simdjson::ondemand;
namespace reader = OndemandListReader;

const QString listName = QStringLiteral("get_live_streams");
// The list's texts come from the body; this keeps them within the list's 32-bit offsets.
constexpr qsizetype largestBody = TextSpan::maxBufferSize / 4;

Channels decodeWithQt(const QByteArray &body, const ListItemFilter &keep)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return Channels::failure(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    // A parsed QJsonDocument has either an array or an object at its root, so an object is all
    // that is left to name here.
    if (!document.isArray())
        return Channels::failure(QStringLiteral("Expected List, got ") + jsonTypeName(QJsonValue::Object));
    const QJsonArray list = document.array();
    LiveChannelList channels;
    channels.reserve(list.size());
    LiveChannelList::Builder builder(channels);
    for (qsizetype index = 0; index < list.size(); ++index) {
        const QJsonValue element = list.at(index);
        if (!element.isObject()) {
            logSkippedListElement(listName, index, jsonTypeName(element.type()));
            continue;
        }
        // The filter runs before the builder sees the object, so a refused channel needs no
        // discard() on this path.
        const QJsonObject object = element.toObject();
        if (keep && !keep(JsonField::from(object.value(QLatin1String("category_name"))),
                          JsonField::from(object.value(QLatin1String("is_adult")))))
            continue;
        builder.readObject(object);
        builder.commit();
    }
    return Channels::success(std::move(channels));
}

// Each member is read in place from simdjson's scan, its text copied once into the list's buffer.
void readChannel(ondemand::object object, const ListItemFilter &keep, LiveChannelList::Builder &builder, QByteArray &composite)
{
    // Members come in body order, so either filter member may be the last one; both are collected
    // here and the filter is asked only after the loop, when texts of a refused channel may
    // already be in the list's buffer.
    JsonField categoryName;
    JsonField isAdult;
    for (auto member : object) {
        ondemand::field field = reader::valueOf(std::move(member));
        const QByteArrayView key = reader::bytesOf(reader::keyOf(field));
        const bool forFilter = keep && (key == QByteArrayView("category_name") || key == QByteArrayView("is_adult"));
        if (!forFilter && !LiveChannelList::Builder::keeps(key)) {
            reader::checkValue(field.value());
            continue;
        }
        // For an object or array the view rests on composite, which the next such member
        // overwrites, so it is used up within this iteration.
        const JsonFieldView value = reader::viewOf(field.value(), composite);
        if (forFilter)
            (key == QByteArrayView("is_adult") ? isAdult : categoryName) = reader::fieldOf(value);
        builder.read(key, value);
    }
    if (!keep || keep(categoryName, isAdult))
        builder.commit();
    else
        builder.discard();
}

Channels decode(QByteArray body, const ListItemFilter &keep)
{
    // Tested before either reader runs, so both are held to the same bound.
    if (body.size() > largestBody)
        return Channels::failure(QStringLiteral("List too large: %1 bytes").arg(body.size()));
    LiveChannelList channels;
    LiveChannelList::Builder builder(channels);
    QByteArray composite;
    return reader::readList(
        body, listName, [&](ondemand::object object) { readChannel(object, keep, builder, composite); },
        [&] {
            channels.squeeze();
            return std::move(channels);
        },
        [&] { return decodeWithQt(body, keep); });
}
} // namespace

QFuture<Result<LiveChannelList>> decodeLiveChannels(QByteArray body, ListItemFilter keep)
{
    // The lambda is mutable so that the captured body can be moved into decode() instead of
    // shared.
    return QtConcurrent::run([body = std::move(body), keep = std::move(keep)]() mutable { return decode(std::move(body), keep); });
}

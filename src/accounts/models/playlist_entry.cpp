#include "accounts/models/playlist_entry.h"

#include "core/stable_hash.h"

namespace {
QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// "<hash of address, title and group>_<hash of title>". The unit separator keeps
// ("ab", "c") and ("a", "bc") apart.
QString entryId(const QString &streamUrl, const QString &title, const QString &category)
{
    const QByteArrayView separator("\x1f");
    StableHasher identity;
    identity.add(streamUrl);
    identity.add(separator);
    identity.add(title);
    identity.add(separator);
    identity.add(category);
    return QString::number(identity.value()) + QLatin1Char('_') + QString::number(stableHash64(QStringView(title)));
}
} // namespace

PlaylistEntry PlaylistEntry::create(QString category, std::optional<QString> description, std::optional<QString> logo,
                                    QMap<QString, QString> rawData, QString streamUrl, QString title, MediaType type)
{
    PlaylistEntry entry;
    entry.id = entryId(streamUrl, title, category);
    entry.title = std::move(title);
    entry.streamUrl = std::move(streamUrl);
    entry.logo = std::move(logo);
    entry.category = std::move(category);
    entry.type = type;
    entry.description = std::move(description);
    entry.rawData = std::move(rawData);
    return entry;
}

QJsonObject PlaylistEntry::toJson() const
{
    QJsonObject raw;
    for (auto it = rawData.cbegin(); it != rawData.cend(); ++it)
        raw.insert(it.key(), it.value());
    QJsonObject object;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("title"), title);
    object.insert(QLatin1String("streamUrl"), streamUrl);
    object.insert(QLatin1String("logo"), orNull(logo));
    object.insert(QLatin1String("category"), category);
    object.insert(QLatin1String("type"), mediaTypeName(type));
    object.insert(QLatin1String("description"), orNull(description));
    object.insert(QLatin1String("durationSecs"), durationSecs ? QJsonValue(*durationSecs) : QJsonValue(QJsonValue::Null));
    object.insert(QLatin1String("rawData"), raw);
    return object;
}

/*
 * Converts account kinds to names and back through one table indexed by the enum value.
 */
#include "accounts/source_type.h"

#include <array>

namespace {
// Must keep the enum's order: m3uFile is 2, so its name sits at index 2.
constexpr std::array names{"xtreamCodes", "m3uUrl", "m3uFile", "freeContent"};
} // namespace

QString sourceTypeName(SourceType type)
{
    return QString::fromLatin1(names[static_cast<size_t>(type)]);
}

SourceType sourceTypeFromName(const QString &name)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i]))
            return static_cast<SourceType>(i);
    }
    return SourceType::xtreamCodes;
}

QString sourceTypeText(SourceType type)
{
    return QStringLiteral("SourceType.") + sourceTypeName(type);
}

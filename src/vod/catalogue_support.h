#pragma once

#include "accounts/models/category.h"
#include "vod/vod_item_list.h"

#include <QString>

#include <optional>

// What the catalogue's parts share: the "All" category, the log tag and id lookups.
namespace CatalogueSupport {
inline const QString allId = QStringLiteral("-1");
inline const QString logTag = QStringLiteral("[VodController] ");

inline Category allCategory()
{
    return {-1, QStringLiteral("All")};
}

inline QString kindName(bool isMovie)
{
    return isMovie ? QStringLiteral("movies") : QStringLiteral("series");
}

/** @brief A title or category id given as text; -1 when it is not a number. */
inline qint64 idOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? id : -1;
}

inline std::optional<qsizetype> indexOfId(const VodItemList &items, qint64 id)
{
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items.id(index) == id)
            return index;
    }
    return std::nullopt;
}
} // namespace CatalogueSupport

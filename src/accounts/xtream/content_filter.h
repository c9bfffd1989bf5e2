#pragma once

#include "accounts/models/json_field.h"

#include <QJsonValue>
#include <QStringList>

#include <optional>

/**
 * @brief The keywords in force for list answers: the adult keywords, always, plus the user's own
 * content-filter keywords. A plain value, so a worker thread can use its own copy.
 */
class ContentFilter
{
public:
    /** @brief Only the adult keywords. */
    ContentFilter();

    /** @brief The adult keywords plus the comma-separated @p userText, trimmed, lower-cased, without repeats. */
    static ContentFilter fromUserText(const std::optional<QString> &userText);

    static QStringList adultKeywords();
    const QStringList &blockedKeywords() const { return m_blockedKeywords; }

    /** @brief False for a non-object, a "category_name" holding a blocked keyword, or an "is_adult" of 1. */
    bool keepListItem(const QJsonValue &item) const;
    /** @brief keepListItem of an object with these two members, for decoders that read members one by one. */
    bool keepListItem(const JsonField &categoryName, const JsonField &isAdult) const;

private:
    QStringList m_blockedKeywords;
};

/*
 * Decides which list items are shown, by matching their category name against blocked keywords and
 * by checking their adult flag. Both ways of building a filter start from the adult keywords, and
 * the JSON overload of keepListItem hands its two members to the field overload, so the two give
 * the same verdict.
 */
#include "accounts/xtream/content_filter.h"

#include <QJsonObject>

ContentFilter::ContentFilter() : m_blockedKeywords(adultKeywords()) {}

QStringList ContentFilter::adultKeywords()
{
    return {QStringLiteral("adult"), QStringLiteral("xxx"), QStringLiteral("porn"), QStringLiteral("sex"),
            QStringLiteral("+18")};
}

ContentFilter ContentFilter::fromUserText(const std::optional<QString> &userText)
{
    ContentFilter filter;
    if (userText) {
        for (const QString &piece : userText->split(QLatin1Char(','))) {
            // For " News, ,SEX" this adds "news", skips the blank piece and adds "sex", which
            // removeDuplicates then drops as a repeat of the adult keyword. A blank keyword must
            // not get in: every name contains the empty text, so it would block everything.
            const QString keyword = piece.trimmed().toLower();
            if (!keyword.isEmpty())
                filter.m_blockedKeywords.append(keyword);
        }
    }
    filter.m_blockedKeywords.removeDuplicates();
    return filter;
}

bool ContentFilter::keepListItem(const QJsonValue &item) const
{
    if (!item.isObject())
        return false;
    const QJsonObject object = item.toObject();
    return keepListItem(JsonField::from(object.value(QLatin1String("category_name"))),
                        JsonField::from(object.value(QLatin1String("is_adult"))));
}

bool ContentFilter::keepListItem(const JsonField &categoryName, const JsonField &isAdult) const
{
    // Keywords are held in lower case and contains is case-sensitive, so the name is lowered
    // first. Any part of the name may match: "Adults 24h" is blocked by "adult".
    const QString name = JsonRead::textFormOr(categoryName, {}).toLower();
    for (const QString &keyword : m_blockedKeywords) {
        if (name.contains(keyword))
            return false;
    }
    return JsonRead::textFormOr(isAdult, {}) != QLatin1String("1");
}

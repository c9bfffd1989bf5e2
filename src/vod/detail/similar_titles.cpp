/*
 * Flattens several title lists into one and ranks its entries by likeness to a query. The
 * constructor does the heavy work, and build runs it on a pool thread and hands the finished value
 * over in a future. The genre, category and id tables all hold or follow positions in the
 * flattened list, so its order must not change afterwards. A query then walks positions and copies
 * titles out at the end.
 */
#include "vod/detail/similar_titles.h"

#include <QRegularExpression>
#include <QSet>
#include <QtConcurrent>

#include <algorithm>
#include <array>

namespace {
QStringList genreTokens(const QString &genre)
{
    static const QRegularExpression separators(QStringLiteral("[,/|]"));
    QStringList tokens;
    for (const QString &piece : genre.toLower().split(separators)) {
        // Tokens are matched as substrings, so a piece of one or two letters would match far too
        // many genres: "Action, TV" yields just "action".
        if (piece.trimmed().size() > 2)
            tokens.append(piece.trimmed());
    }
    return tokens;
}
} // namespace

SimilarTitles::SimilarTitles(const QList<VodItemList> &lists)
{
    for (const VodItemList &items : lists) {
        QList<qsizetype> fresh;
        for (qsizetype index = 0; index < items.size(); ++index) {
            if (m_byId.contains(items.id(index)))
                continue;
            // The position is where the title will land once the picked ones are appended: with
            // 100 titles held and 3 fresh ones waiting, the next gets 103.
            m_byId.insert(items.id(index), m_items.size() + fresh.size());
            fresh.append(index);
        }
        m_items.append(items.pick(fresh));
    }
    m_genres.reserve(m_items.size());
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        m_genres.append(m_items.text(index, VodItemList::genreText).toLower());
        m_byCategory[m_items.categoryId(index)].append(index);
    }
}

QFuture<SimilarTitles> SimilarTitles::build(QList<VodItemList> lists)
{
    return QtConcurrent::run([lists = std::move(lists)] { return SimilarTitles(lists); });
}

std::optional<VodItem> SimilarTitles::item(qint64 id) const
{
    const auto found = m_byId.constFind(id);
    return found == m_byId.constEnd() ? std::nullopt : std::optional(m_items.at(*found));
}

VodItemList SimilarTitles::pick(const Query &query, qsizetype count) const
{
    const QStringList tokens = genreTokens(query.genre);
    const auto sharesGenre = [&](qsizetype index) {
        return std::any_of(tokens.begin(), tokens.end(), [&](const QString &token) { return m_genres.at(index).contains(token); });
    };
    const bool byCategory = query.categoryId >= 1;
    const auto open = [&](qsizetype index) {
        return m_items.id(index) != query.self && !query.lockedCategories.contains(m_items.categoryId(index));
    };
    // Groups: same category with a shared genre, same category, a shared genre, the rest.
    std::array<QList<qsizetype>, 4> groups;
    if (byCategory) {
        for (const qsizetype index : m_byCategory.value(query.categoryId)) {
            if (!open(index))
                continue;
            // A full group doesn't end the loop, since a later title may still belong in the
            // better one.
            QList<qsizetype> &group = groups[sharesGenre(index) ? 0 : 1];
            if (group.size() < count)
                group.append(index);
        }
    }
    // Places the category can't fill: for 15 wanted with 4 and 6 found, 5 remain. At 0 the scan of
    // the whole list is skipped.
    const qsizetype wanted = count - std::min(count, groups[0].size() + groups[1].size());
    for (qsizetype index = 0; index < m_items.size() && groups[2].size() < wanted; ++index) {
        if ((byCategory && m_items.categoryId(index) == query.categoryId) || !open(index))
            continue;
        QList<qsizetype> &group = groups[sharesGenre(index) ? 2 : 3];
        if (group.size() < wanted)
            group.append(index);
    }
    QList<qsizetype> picked;
    for (const QList<qsizetype> &group : groups) {
        for (const qsizetype index : group) {
            if (picked.size() < count)
                picked.append(index);
        }
    }
    return m_items.pick(picked);
}

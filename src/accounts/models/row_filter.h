#pragma once

#include <QList>

/**
 * @brief The positions, in list order, of the rows of @p list that @p keep (given a position)
 * accepts: the rows of a filtered or searched view over a compact list, without copying records.
 */
template <class List, class Keep>
QList<qsizetype> indexesWhere(const List &list, Keep keep)
{
    QList<qsizetype> indexes;
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (keep(index))
            indexes.append(index);
    }
    return indexes;
}

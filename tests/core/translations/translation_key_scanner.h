#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

/** @brief A text literal passed to translate(), translateWithParams() or qsTr() in a source file. */
struct UsedTranslationKey
{
    QString file;
    int line{0};
    QString key;
};

/** @brief The literal first arguments of the lookups in @p source; calls with a computed key are skipped. */
QList<UsedTranslationKey> scanTranslationKeys(const QString &source, const QString &file);

struct TranslationKeyScan
{
    int files{0};
    QStringList unreadable;
    QList<UsedTranslationKey> used;
};

/** @brief scanTranslationKeys over every .cpp, .h and .qml file below @p root. */
TranslationKeyScan scanTranslationKeysInTree(const QString &root);

/**
 * @brief "file:line: key" of each used identifier key (snake_case) that @p english lacks.
 *
 * Texts written as English phrases are not keys: when no table holds them they show as written,
 * so only identifier keys, which would show raw, are reported.
 */
QStringList unknownTranslationKeys(const QList<UsedTranslationKey> &used,
                                   const QHash<QString, QString> &english);

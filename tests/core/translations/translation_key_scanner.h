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

/**
 * @brief The literal first arguments of the lookups in @p source, and the literal title and text of
 * the C++ messages, which the snackbar looks up; calls with a computed key are skipped.
 */
QList<UsedTranslationKey> scanTranslationKeys(const QString &source, const QString &file);

/**
 * @brief The literal texts that a QML file shows: a literal given to a text, title, label, tip or
 * placeholder, or to a snackbar or a notice.
 */
QList<UsedTranslationKey> scanShownLiterals(const QString &source, const QString &file);

/** @brief The string literals of @p source that hold Arabic letters. */
QList<UsedTranslationKey> scanArabicLiterals(const QString &source, const QString &file);

struct TranslationKeyScan
{
    int files{0};
    QStringList unreadable;
    /** @brief The lookups of every file and the shown literals of the QML files. */
    QList<UsedTranslationKey> used;
    /** @brief scanArabicLiterals of every file. */
    QList<UsedTranslationKey> arabicLiterals;
};

/** @brief The scans above over every .cpp, .h and .qml file below @p root. */
TranslationKeyScan scanTranslationKeysInTree(const QString &root);

/** @brief "file:line: text" of each entry. */
QStringList describeLiterals(const QList<UsedTranslationKey> &found);

/**
 * @brief "file:line: key" of each used identifier key (snake_case) that @p english lacks; a key's
 * surrounding spaces do not count.
 *
 * Texts written as English phrases are not keys: when no table holds them they show as written,
 * so only identifier keys, which would show raw, are reported.
 */
QStringList unknownTranslationKeys(const QList<UsedTranslationKey> &used,
                                   const QHash<QString, QString> &english);

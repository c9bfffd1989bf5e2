#pragma once

#include <QHash>
#include <QList>
#include <QString>

/** @brief One message of a Qt translation file: the key (its source text) and the text shown. */
struct TranslationFileEntry
{
    QString key;
    QString text;
};

/** @brief The messages of one .ts file, in file order; duplicates kept so a test can find them. */
struct TranslationFile
{
    QString language;
    QList<TranslationFileEntry> entries;
    /** @brief Why the file could not be read; empty when it was. */
    QString error;

    QHash<QString, QString> table() const;
};

TranslationFile readTranslationFile(const QString &path);

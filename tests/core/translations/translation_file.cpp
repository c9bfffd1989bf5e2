/*
 * Streams through the XML of a Qt translation file and keeps a key and text pair for each
 * translation element, so tests can check the list as written or as a lookup table.
 */
#include "translation_file.h"

#include <QFile>
#include <QXmlStreamReader>

QHash<QString, QString> TranslationFile::table() const
{
    QHash<QString, QString> byKey;
    // QHash::insert replaces the value of a key already present, so of several entries with one
    // key the last in the file wins.
    for (const TranslationFileEntry &entry : entries)
        byKey.insert(entry.key, entry.text);
    return byKey;
}

TranslationFile readTranslationFile(const QString &path)
{
    TranslationFile file;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        file.error = path + QStringLiteral(": ") + input.errorString();
        return file;
    }
    QXmlStreamReader xml(&input);
    TranslationFileEntry entry;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1StringView("TS")) {
            file.language = xml.attributes().value(QStringLiteral("language")).toString();
        } else if (xml.name() == QLatin1StringView("message")) {
            // Drops the previous message's key, so a message without a source element does not
            // inherit it.
            entry = {};
        } else if (xml.name() == QLatin1StringView("source")) {
            entry.key = xml.readElementText();
        } else if (xml.name() == QLatin1StringView("translation")) {
            entry.text = xml.readElementText();
            file.entries.append(entry);
        }
    }
    if (xml.hasError())
        file.error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return file;
}

#include "translation_key_scanner.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

QString unescaped(QString literal)
{
    literal.replace(QLatin1String("\\\""), QLatin1String("\""));
    literal.replace(QLatin1String("\\'"), QLatin1String("'"));
    literal.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return literal;
}

// QCoreApplication::translate takes a context first, not a key.
bool isQtContextCall(const QString &source, qsizetype callStart)
{
    const QString before = source.left(callStart);
    return before.endsWith(QLatin1String("Application::")) || before.endsWith(QLatin1String("qApp->"));
}

} // namespace

QList<UsedTranslationKey> scanTranslationKeys(const QString &source, const QString &file)
{
    static const QRegularExpression call(QStringLiteral(
        R"re((?<![\w])(?:translateWithParams|translate|qsTr)\s*\(\s*(?:"((?:[^"\\\n]|\\.)*)"|'((?:[^'\\\n]|\\.)*)'))re"));
    QList<UsedTranslationKey> used;
    for (auto it = call.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (isQtContextCall(source, match.capturedStart()))
            continue;
        const QString literal = match.capturedStart(1) >= 0 ? match.captured(1) : match.captured(2);
        const int line = int(QStringView(source).left(match.capturedStart()).count(u'\n')) + 1;
        used.append({file, line, unescaped(literal)});
    }
    return used;
}

TranslationKeyScan scanTranslationKeysInTree(const QString &root)
{
    TranslationKeyScan scan;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            scan.unreadable.append(path);
            continue;
        }
        ++scan.files;
        scan.used.append(scanTranslationKeys(QString::fromUtf8(file.readAll()), path));
    }
    return scan;
}

QStringList unknownTranslationKeys(const QList<UsedTranslationKey> &used,
                                   const QHash<QString, QString> &english)
{
    static const QRegularExpression identifier(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)*$"));
    QStringList unknown;
    for (const UsedTranslationKey &entry : used) {
        if (identifier.match(entry.key).hasMatch() && !english.contains(entry.key))
            unknown.append(QStringLiteral("%1:%2: %3").arg(entry.file).arg(entry.line).arg(entry.key));
    }
    return unknown;
}

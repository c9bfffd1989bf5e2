/*
 * Finds translation keys and shown texts in C++ and QML source by regular expression, without
 * parsing the language. The tree scan reads a file once and hands its text and path to the
 * scanners, which return literals with their file and line. Those lists then go to the reporting
 * functions, which turn entries into printable lines or keep just the keys that the English table
 * lacks. Group numbers in the patterns matter, since one literal takes two groups: one for double
 * quotes, one for single.
 */
#include "translation_key_scanner.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString unescaped(QString literal)
{
    // Resolves escaped quotes and backslashes and leaves other escapes as written: \n stays two
    // characters, while Don\'t becomes Don't.
    literal.replace(QLatin1String("\\\""), QLatin1String("\""));
    literal.replace(QLatin1String("\\'"), QLatin1String("'"));
    literal.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return literal;
}

// QCoreApplication::translate takes a context first, not a key.
bool isQtContextCall(const QString &source, qsizetype callStart)
{
    const QString before = source.left(callStart);
    // The match starts at the function name, so the qualifier is the text that ends just before
    // it.
    return before.endsWith(QLatin1String("Application::")) || before.endsWith(QLatin1String("qApp->"));
}

int lineOf(const QString &source, qsizetype at)
{
    // Counts the line breaks before the offset; an offset on the first line has none and gives 1.
    return int(QStringView(source).left(at).count(u'\n')) + 1;
}

// The literal of the first of the given groups that matched: a text in double or single quotes.
QString literalOf(const QRegularExpressionMatch &match, int first, int last)
{
    for (int group = first; group <= last; ++group) {
        // A group that took no part starts at -1, which tells it from an empty literal, whose
        // captured text is empty too.
        if (match.capturedStart(group) >= 0)
            return unescaped(match.captured(group));
    }
    return {};
}

bool hasLetter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

// A text in double or single quotes, as two groups.
const QString quotedLiteral = QStringLiteral(R"re((?:"((?:[^"\\\n]|\\.)*)"|'((?:[^'\\\n]|\\.)*)'))re");

} // namespace

QList<UsedTranslationKey> scanTranslationKeys(const QString &source, const QString &file)
{
    // The lookbehind keeps out longer names such as retranslate(, and a quote must follow the
    // bracket, so translate(key) does not match.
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
    // The snackbar looks up the title and the text of a C++ message.
    static const QRegularExpression message(QStringLiteral(
        R"re((?<![\w])UiMessage(?:\s*\{|::error\s*\()\s*(?:QStringLiteral\(\s*"((?:[^"\\\n]|\\.)*)"\s*\)|QString\(\))(?:\s*,\s*QStringLiteral\(\s*"((?:[^"\\\n]|\\.)*)"\s*\))?)re"));
    for (auto it = message.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Group 1 is the title and group 2 the text. A title given as QString() leaves group 1
        // unmatched, and an empty literal is no key to look up.
        for (int group = 1; group <= 2; ++group) {
            if (match.capturedStart(group) >= 0 && !match.captured(group).isEmpty())
                used.append({file, lineOf(source, match.capturedStart(group)), unescaped(match.captured(group))});
        }
    }
    return used;
}

QList<UsedTranslationKey> scanShownLiterals(const QString &source, const QString &file)
{
    // A shown property's value runs to the end of its line or to the next ';' or '}'.
    static const QRegularExpression property(QStringLiteral(
        R"re((?<![\w.])(?:text|title|label|tip|placeholderText|ToolTip\.text)\s*:([^\n;}]*))re"));
    // Groups 1 and 2 hold the first argument, 3 and 4 the optional second one.
    static const QRegularExpression shown(QStringLiteral(R"re(\.show\(\s*)re") + quotedLiteral
                                          + QStringLiteral(R"re((?:\s*,\s*)re") + quotedLiteral + QStringLiteral(")?"));
    static const QRegularExpression literal(quotedLiteral);
    QList<UsedTranslationKey> found;
    // The offset turns a position inside a property's expression into one in the whole source; it
    // is 0 where the match already ran on the source.
    const auto collect = [&](const QRegularExpressionMatch &match, int first, qsizetype offset) {
        const QString text = literalOf(match, first, first + 1);
        // Units and single letters ("px", "s") are left aside.
        if (text.trimmed().size() >= 3 && hasLetter(text))
            found.append({file, lineOf(source, offset + match.capturedStart()), text});
    };
    for (auto it = property.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch value = it.next();
        const QString expression = value.captured(1);
        for (auto inner = literal.globalMatch(expression); inner.hasNext();) {
            const QRegularExpressionMatch match = inner.next();
            // scanTranslationKeys already reports qsTr literals, and the tree scan puts both
            // results in one list, so they would appear twice.
            if (!QStringView(expression).left(match.capturedStart()).trimmed().endsWith(QLatin1String("qsTr(")))
                collect(match, 1, value.capturedStart(1));
        }
    }
    for (auto it = shown.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        collect(match, 1, 0);
        if (match.capturedStart(3) >= 0 || match.capturedStart(4) >= 0)
            collect(match, 3, 0);
    }
    // The two loops append separately, so their results are merged by line; the stable sort keeps
    // the found order within a line.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.line < b.line; });
    return found;
}

QList<UsedTranslationKey> scanArabicLiterals(const QString &source, const QString &file)
{
    static const QRegularExpression literal(quotedLiteral);
    static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    QList<UsedTranslationKey> found;
    for (auto it = literal.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString text = literalOf(match, 1, 2);
        if (text.contains(arabic))
            found.append({file, lineOf(source, match.capturedStart()), text});
    }
    return found;
}

QStringList describeLiterals(const QList<UsedTranslationKey> &found)
{
    QStringList described;
    for (const UsedTranslationKey &entry : found)
        described.append(QStringLiteral("%1:%2: %3").arg(entry.file).arg(entry.line).arg(entry.key));
    return described;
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
            // An unopened file is listed here and left out of the file count, so a caller can
            // notice that the scan was incomplete.
            scan.unreadable.append(path);
            continue;
        }
        ++scan.files;
        const QString source = QString::fromUtf8(file.readAll());
        scan.used.append(scanTranslationKeys(source, path));
        if (path.endsWith(QLatin1String(".qml")))
            scan.used.append(scanShownLiterals(source, path));
        scan.arabicLiterals.append(scanArabicLiterals(source, path));
    }
    return scan;
}

QStringList unknownTranslationKeys(const QList<UsedTranslationKey> &used,
                                   const QHash<QString, QString> &english)
{
    // A single lower-case word such as cancel counts as an identifier too, while a capital or an
    // inner space makes the text a phrase.
    static const QRegularExpression identifier(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)*$"));
    QStringList unknown;
    for (const UsedTranslationKey &entry : used) {
        const QString key = entry.key.trimmed();
        // Reports per use, so a missing key used in two places gives two lines.
        if (identifier.match(key).hasMatch() && !english.contains(key))
            unknown.append(QStringLiteral("%1:%2: %3").arg(entry.file).arg(entry.line).arg(key));
    }
    return unknown;
}

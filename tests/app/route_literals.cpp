/*
 * Finds route names written out as string literals in the sources. routeConstants() reads the
 * names from the header that defines them, and routeLiteralsInSources() looks for given names
 * among the literals that quotedLiterals() cuts out of each file. The scan works on plain
 * characters and does not parse the language.
 */
#include "route_literals.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

QStringList quotedLiterals(const QString &source)
{
    QStringList literals;
    for (qsizetype at = 0; at >= 0 && at < source.size(); ++at) {
        const QStringView rest = QStringView(source).mid(at);
        if (rest.startsWith(u"//")) {
            at = source.indexOf(u'\n', at);
        } else if (rest.startsWith(u"/*")) {
            at = source.indexOf(QLatin1String("*/"), at + 2);
            at = at < 0 ? at : at + 1;
        } else if (rest.startsWith(u"R\"") && (at == 0 || !source.at(at - 1).isLetterOrNumber())) {
            const qsizetype open = source.indexOf(u'(', at);
            // For R"re(x)re" the delimiter is re, so the literal ends at )re" and quotes inside it
            // do not count.
            const QString close = u')' + source.mid(at + 2, open - at - 2) + u'"';
            const qsizetype end = source.indexOf(close, open);
            literals.append(source.mid(open + 1, end - open - 1));
            at = end < 0 ? end : end + close.size() - 1;
        } else if (rest.front() == u'"' || rest.front() == u'\'') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. The end of the line does, which keeps a lone apostrophe from swallowing the
            // lines below.
            qsizetype end = at + 1;
            while (end < source.size() && source.at(end) != rest.front() && source.at(end) != u'\n')
                end += source.at(end) == u'\\' ? 2 : 1;
            literals.append(source.mid(at + 1, end - at - 1));
            at = end;
        }
    }
    return literals;
}

QStringList routeLiteralsInSources(const QString &sourceRoot, const QStringList &routes)
{
    QStringList found;
    QDirIterator files(sourceRoot, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QLatin1String("/core/navigation/routes.h")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // Reported like a find, so that a file nobody could check does not pass as one without
            // literals.
            found.append(path + QStringLiteral(": unreadable"));
            continue;
        }
        for (const QString &literal : quotedLiterals(QString::fromUtf8(file.readAll()))) {
            // Only a literal equal to a whole route counts, not one that merely contains it.
            if (routes.contains(literal))
                found.append(path + QStringLiteral(": ") + literal);
        }
    }
    return found;
}

QStringList routeConstants(const QString &routesHeader)
{
    QFile header(routesHeader);
    if (!header.open(QIODevice::ReadOnly))
        return {};
    // Matches this exact form and spacing only; a constant declared in another way is left out.
    static const QRegularExpression constant(QStringLiteral(R"re(inline constexpr auto \w+ = "([^"]*)";)re"));
    QStringList values;
    for (auto it = constant.globalMatch(QString::fromUtf8(header.readAll())); it.hasNext();)
        values.append(it.next().captured(1));
    return values;
}

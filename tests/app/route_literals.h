#pragma once

#include <QString>
#include <QStringList>

/** @brief The quoted literals of a C++ or QML source, its comments left out. */
QStringList quotedLiterals(const QString &source);

/**
 * @brief "file: literal" for each of @p routes that a C++ or QML file below @p sourceRoot writes out
 * as a literal; routes.h, which names them, is left out.
 */
QStringList routeLiteralsInSources(const QString &sourceRoot, const QStringList &routes);

/** @brief The values of the constants in @p routesHeader, as written there; empty when it cannot be read. */
QStringList routeConstants(const QString &routesHeader);

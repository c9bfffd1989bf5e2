#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/**
 * @brief The application log for QML, in its own "zelto.qml" category: the same lines, tags and
 * redaction as C++ code gets.
 */
class AppLog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void info(const QString &line);
    Q_INVOKABLE static void debug(const QString &line);
    Q_INVOKABLE static void warning(const QString &line);
};

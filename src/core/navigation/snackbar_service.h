#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

/**
 * @brief The titled snackbar, usable from any controller; the application root shows it. Titles
 * and messages are translation keys or plain texts, looked up when shown.
 */
class SnackbarService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Kind { info, success, error };
    Q_ENUM(Kind)

    explicit SnackbarService(QObject *parent = nullptr);

    static SnackbarService *create(QQmlEngine *, QJSEngine *);
    static SnackbarService &instance();

    Q_INVOKABLE void show(const QString &title, const QString &message, SnackbarService::Kind kind = Kind::info);

    /** @brief Red for errors, green for success. */
    Q_INVOKABLE static QColor colorOf(SnackbarService::Kind kind);

Q_SIGNALS:
    void shown(const QString &title, const QString &message, const QColor &color);
};

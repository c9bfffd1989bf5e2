#pragma once

#include <QColor>
#include <QObject>

#include <chrono>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

/**
 * @brief The titled snackbar, usable from any controller; the application root shows it. Titles
 * and messages are translation keys or plain texts, looked up when shown.
 */
class SnackbarService : public QObject
{
    Q_OBJECT

public:
    enum class Kind { info, success, error };
    Q_ENUM(Kind)

    explicit SnackbarService(QObject *parent = nullptr);
    static SnackbarService &instance();

    Q_INVOKABLE void show(const QString &title, const QString &message, SnackbarService::Kind kind = Kind::info);
    void show(const QString &title, const QString &message, Kind kind, std::chrono::milliseconds duration);

    /** @brief Red for errors, green for success. */
    Q_INVOKABLE static QColor colorOf(SnackbarService::Kind kind);

Q_SIGNALS:
    void shown(const QString &title, const QString &message, const QColor &color, int durationMs);
};

/** @brief Gives QML the registered SnackbarService; QML must not make an instance of its own. */
struct SnackbarServiceSingleton
{
    Q_GADGET
    QML_FOREIGN(SnackbarService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(SnackbarService)

public:
    static SnackbarService *create(QQmlEngine *, QJSEngine *);
};

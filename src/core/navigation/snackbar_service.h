#pragma once

#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"

#include <QColor>
#include <QObject>

#include <chrono>

/**
 * @brief The titled snackbar, usable from any controller; the application root shows it. Titles
 * and messages are translation keys or plain texts, looked up when shown.
 */
class SnackbarService : public QObject
{
    Q_OBJECT

public:
    enum class Kind { info, success, warning, error };
    Q_ENUM(Kind)

    explicit SnackbarService(QObject *parent = nullptr);

    Q_INVOKABLE void show(const QString &title, const QString &message, SnackbarService::Kind kind = Kind::info);
    void show(const QString &title, const QString &message, Kind kind, std::chrono::milliseconds duration);
    /** @brief A one-second notice, white on black (87 % opaque), for a mode the user just switched. */
    Q_INVOKABLE void showNotice(const QString &title, const QString &message);
    /** @brief Shows what a controller asked for. */
    void present(const UiMessage &message);

    /** @brief The theme's snackbar colour of @p kind: red for errors, green for success. */
    Q_INVOKABLE static QColor colorOf(SnackbarService::Kind kind);

Q_SIGNALS:
    void shown(const QString &title, const QString &message, const QColor &color, int durationMs);
};

ZELTO_QML_SINGLETON(SnackbarService)

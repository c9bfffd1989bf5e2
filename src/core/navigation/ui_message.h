#pragma once

#include <QMetaType>
#include <QString>

#include <chrono>

/**
 * @brief What a controller asks the application root to show in the snackbar. Titles and messages
 * are translation keys or plain texts, looked up when shown.
 */
struct UiMessage
{
    enum class Kind { info, success, warning, error };

    QString title;
    QString message;
    Kind kind{Kind::info};
    std::chrono::milliseconds duration{std::chrono::seconds(4)};

    static UiMessage error(QString title, QString message) { return {std::move(title), std::move(message), Kind::error}; }
};

Q_DECLARE_METATYPE(UiMessage)

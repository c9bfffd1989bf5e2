/*
 * Reduces each kind of message to one shown signal carrying the texts, a colour and a time in
 * milliseconds. Nothing is queued or remembered here, so overlapping messages are left to whoever
 * handles the signal.
 */
#include "snackbar_service.h"

#include "core/qml/theme_colors.h"

namespace {
// Text that is not a colour gives an invalid QColor, not an error.
QColor themeColor(const char *hex)
{
    return QColor::fromString(QLatin1String(hex));
}
} // namespace

SnackbarService::SnackbarService(QObject *parent) : QObject(parent) {}

void SnackbarService::show(const QString &title, const QString &message, Kind kind)
{
    show(title, message, kind, std::chrono::seconds(4));
}

void SnackbarService::show(const QString &title, const QString &message, Kind kind, std::chrono::milliseconds duration)
{
    Q_EMIT shown(title, message, colorOf(kind), int(duration.count()));
}

void SnackbarService::showNotice(const QString &title, const QString &message)
{
    // Bypasses Kind: a notice has its own colour and lasts one second instead of the default four.
    Q_EMIT shown(title, message, themeColor(ThemeColors::noticeSurface), 1000);
}

void SnackbarService::present(const UiMessage &message)
{
    // The two enums are separate types, so they are matched by name; a kind not listed here is
    // shown as info.
    const Kind kind = message.kind == UiMessage::Kind::error     ? Kind::error
                      : message.kind == UiMessage::Kind::warning ? Kind::warning
                      : message.kind == UiMessage::Kind::success ? Kind::success
                                                                 : Kind::info;
    show(message.title, message.message, kind, message.duration);
}

QColor SnackbarService::colorOf(Kind kind)
{
    switch (kind) {
    case Kind::error:
        return themeColor(ThemeColors::snackbarError);
    case Kind::success:
        return themeColor(ThemeColors::snackbarSuccess);
    case Kind::warning:
        return themeColor(ThemeColors::snackbarWarning);
    // Leaves the switch for the neutral surface colour, which also covers a value outside the
    // enum.
    case Kind::info:
        break;
    }
    return themeColor(ThemeColors::snackbarSurface);
}

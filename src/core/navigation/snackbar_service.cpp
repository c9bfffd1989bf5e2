#include "snackbar_service.h"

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
    Q_EMIT shown(title, message, QColor(0, 0, 0, 0xDD), 1000);
}

void SnackbarService::present(const UiMessage &message)
{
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
        return QColor(0xD3, 0x2F, 0x2F);
    case Kind::success:
        return QColor(0x38, 0x8E, 0x3C);
    case Kind::warning:
        return QColor(0xB2, 0x6A, 0x00);
    case Kind::info:
        break;
    }
    return QColor(0x32, 0x32, 0x38);
}

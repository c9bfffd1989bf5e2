/*
 * Both actions check what QML passes in and log a warning when they cannot use it.
 */
#include "core/qml/ui_utilities.h"

#include "core/core_log.h"

#include <QDesktopServices>

void UiUtilities::clearTextField(QObject *field)
{
    // The text items' own clear() also drops the input method's composing text.
    if (!field || !QMetaObject::invokeMethod(field, "clear"))
        Log::warning(lcCore(), QStringLiteral("[UiUtilities] clearTextField: not a text field"));
}

bool UiUtilities::openExternalUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // openUrl() hands other schemes, such as file, to whatever program is registered for them, so
    // only web addresses get through.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        Log::warning(lcCore(), QStringLiteral("[UiUtilities] openExternalUrl refused a non-web address"));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

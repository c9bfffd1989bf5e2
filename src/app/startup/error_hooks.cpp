/*
 * Puts one Qt message handler in front of the previous one, so that text is redacted and tagged
 * before it is printed. installEarly() sets up the chain, and installFinal() later changes the tag
 * and sends QML warnings to the log.
 */
#include "error_hooks.h"

#include "app/app_logging.h"
#include "core/log/redaction.h"

#include <QQmlEngine>
#include <QQmlError>

#include <atomic>

namespace {
QtMessageHandler qtDefault = nullptr;
// Atomic because Qt may call the handler from any thread while installFinal() swaps the tag.
std::atomic<const char *> criticalTag{"[EarlyError] "};

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QString text = redactText(message);
    if (type == QtCriticalMsg || type == QtFatalMsg)
        text.prepend(QLatin1String(criticalTag.load()));
    qtDefault(type, context, text);
}
} // namespace

namespace ErrorHooks {
void installEarly()
{
    criticalTag = "[EarlyError] ";
    QtMessageHandler previous = qInstallMessageHandler(handler);
    // A second call gets this same handler back; storing it would make handler() call itself
    // without end.
    if (previous != handler)
        qtDefault = previous;
}

void installFinal(QQmlEngine &engine)
{
    criticalTag = "[FrameworkError] ";
    // The hook prints them instead, tagged and redacted.
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            Log::warning(lcApp(), QStringLiteral("[FrameworkError] ") + error.toString());
    });
}
} // namespace ErrorHooks

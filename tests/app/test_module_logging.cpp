#include "accounts/accounts_log.h"
#include "app/app_logging.h"
#include "cast/cast_log.h"
#include "core/core_log.h"
#include "core/qml/app_log.h"
#include "home/home_log.h"
#include "player/player_log.h"

#include <QMutex>
#include <QTest>

#include <functional>

namespace {
struct LoggedLine
{
    QString category;
    QtMsgType type;
    QString message;
};

QMutex mutex;
QList<LoggedLine> logged;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker lock(&mutex);
    logged.append({QString::fromLatin1(context.category), type, message});
}

QList<LoggedLine> takeLogged()
{
    QMutexLocker lock(&mutex);
    return std::exchange(logged, {});
}

using LogLine = std::function<void(const QString &)>;
} // namespace

class TestModuleLogging : public QObject
{
    Q_OBJECT

    QtMessageHandler m_previous{nullptr};

private Q_SLOTS:
    void init()
    {
        takeLogged();
        m_previous = qInstallMessageHandler(capture);
    }

    void cleanup()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules({});
    }

    void eachModuleLogsIntoItsOwnCategoryRedacted_data()
    {
        QTest::addColumn<LogLine>("log");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QtMsgType>("type");
        QTest::newRow("core") << LogLine([](const QString &l) { Log::warning(lcCore(), l); }) << "zelto.core"
                              << QtWarningMsg;
        QTest::newRow("accounts") << LogLine([](const QString &l) { Log::info(lcAccounts(), l); })
                                  << "zelto.accounts" << QtInfoMsg;
        QTest::newRow("home") << LogLine([](const QString &l) { Log::warning(lcHome(), l); }) << "zelto.home"
                              << QtWarningMsg;
        QTest::newRow("player") << LogLine([](const QString &l) { Log::debug(lcPlayer(), l); })
                                << "zelto.player" << QtDebugMsg;
        QTest::newRow("cast") << LogLine([](const QString &l) { Log::info(lcCast(), l); }) << "zelto.cast"
                              << QtInfoMsg;
        QTest::newRow("app") << LogLine([](const QString &l) { Log::warning(lcApp(), l); }) << "zelto.app"
                             << QtWarningMsg;
        QTest::newRow("qml") << LogLine([](const QString &l) { AppLog::warning(l); }) << "zelto.qml"
                             << QtWarningMsg;
    }

    void eachModuleLogsIntoItsOwnCategoryRedacted()
    {
        QFETCH(LogLine, log);
        QFETCH(QString, category);
        QFETCH(QtMsgType, type);

        log(QStringLiteral("[Probe] Error transferring http://joe:s3cret@127.0.0.1/live/joe/s3cret/1.ts"));

        const QList<LoggedLine> lines = takeLogged();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().category, category);
        QCOMPARE(lines.first().type, type);
        QCOMPARE(lines.first().message,
                 QStringLiteral("[Probe] Error transferring http://***@127.0.0.1/live/***/***/1.ts"));
    }

    // What the categories are for: one module's lines switched off without touching another's.
    void filterRulesSilenceOneModuleOnly()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("zelto.player.debug=false"));

        Log::debug(lcPlayer(), QStringLiteral("[Player] position 12"));
        Log::debug(lcAccounts(),
                   QStringLiteral("[Xtream] GET http://127.0.0.1/player_api.php?password=s3cret"));
        Log::warning(lcPlayer(), QStringLiteral("[Player] stalled"));

        const QList<LoggedLine> lines = takeLogged();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).category, QStringLiteral("zelto.accounts"));
        QCOMPARE(lines.at(0).message,
                 QStringLiteral("[Xtream] GET http://127.0.0.1/player_api.php?password=***"));
        QCOMPARE(lines.at(1).category, QStringLiteral("zelto.player"));
        QCOMPARE(lines.at(1).message, QStringLiteral("[Player] stalled"));
    }
};

QTEST_GUILESS_MAIN(TestModuleLogging)
#include "test_module_logging.moc"

#pragma once

#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "app/splash/splash_state.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/content_fixture.h"
#include "fixtures/drawn_pixels.h"
#include "fixtures/secret_guard.h"
#include "full_root.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"

#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The whole application as main builds and shows it, on a folder and keychain entry of the test's
// own with the product's backend unreachable, and the keys a user presses on it: what the road
// tests drive.
class RoadRoot
{
public:
    /** Once per test program, before the first start. */
    void prepare()
    {
        QStandardPaths::setTestModeEnabled(true);
        SecretGuard::install();
        QVERIFY(m_dir.isValid());
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        m_backend = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        Preferences::shared().setString(QStringLiteral("backend_url"), m_backend);
    }

    /** @brief The product's backend from the next start on: a fixture of the test's in place of the closed port. */
    void useBackend(const QString &url)
    {
        m_backend = url;
        Preferences::shared().setString(QStringLiteral("backend_url"), url);
    }

    void finish()
    {
        Preferences::shared().remove(QStringLiteral("backend_url"));
        close();
        ServiceRegistry::global().clear();
    }

    /** Builds the services and loads the root QML in English at 1280x720, as main does; again for a restart.
        @p factory makes the deferred controllers. */
    void start(const InterfaceControllers::DeferredFactory &factory = {})
    {
        close();
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("preferences.ini")));
        m_preferences->setString(QStringLiteral("backend_url"), m_backend);
        buildFullRoot(m_dir.filePath(QStringLiteral("boxes")), *m_preferences, factory);
        if (QTest::currentTestFailed())
            return;
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->setInitialProperties({{QStringLiteral("language"), QStringLiteral("en")}});
        m_engine->load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        QVERIFY(m_window);
        m_window->resize(1280, 720);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // As main does once the first frame is drawn.
        if (auto *player = ServiceRegistry::global().find<PlayerController>())
            player->onInit();
        if (auto *live = ServiceRegistry::global().find<LiveChannelsController>())
            live->onInit();
        ServiceRegistry::global().find<SplashState>()->initialize();
    }

    /** Stores the account of @p content as the one signed in: the splash then opens it. */
    void storeSignedInAccount(const ContentFixture &content, qint64 userId)
    {
        storeSignedInAccount(User{.id = userId, .name = QStringLiteral("Road"), .username = content.username(),
                                  .password = content.password(), .url = content.serverUrl()});
    }

    /** Stores @p user as the one signed in: the splash then opens it. */
    void storeSignedInAccount(const User &user)
    {
        ServiceRegistry &registry = ServiceRegistry::global();
        QVERIFY(RecordBox<UserAdapter>(registry.find<BoxStore>()->box(QString::fromLatin1(usersBoxName))).put(user.id, user));
        const CredentialsStore credentials(*registry.find<SecureStorageService>(), *m_preferences);
        QVERIFY(QCoro::waitFor(credentials.saveCurrentUserId(user.id)));
    }

    /** Agrees to the disclaimer when it shows (once per machine) and waits for the dashboard's live card to have the focus. */
    void waitForDashboard() const
    {
        QTRY_VERIFY_WITH_TIMEOUT(focusedName() == QLatin1String("agreeButton") || focusedName() == QLatin1String("MainCard_Live"), 30000);
        if (focusedName() == QLatin1String("agreeButton"))
            key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("MainCard_Live"), 30000);
    }

    QQuickWindow *window() const { return m_window; }

    QVariant evaluate(const QString &expression) const
    {
        QQmlExpression script(qmlContext(m_window), m_window, expression);
        const QVariant value = script.evaluate();
        if (script.hasError())
            qWarning("script failed: %s", qPrintable(script.error().toString()));
        return value;
    }

    /** The page on top once the stack has settled; empty while it moves. */
    QString route() const { return evaluate(QStringLiteral("stack.busy ? \"\" : stack.currentItem.routeName")).toString(); }
    QString focusedName() const { return m_window->activeFocusItem() ? m_window->activeFocusItem()->objectName() : QString(); }
    void key(Qt::Key key) const { QTest::keyClick(m_window, key); }

    /** Presses @p pressed once and waits for @p done, a few times over: a key right after the last
     *  one counts as a bounce and is dropped, and a key pressed again while the first one's move is
     *  still on its way would go a step too far. Each press waits up to @p waitMs. */
    template <class Done>
    void pressUntil(Qt::Key pressed, Done done, int waitMs = 3000) const
    {
        // A road that already failed would only press on for minutes.
        if (QTest::currentTestFailed())
            return;
        for (int press = 0; press < 8 && !done(); ++press) {
            key(pressed);
            // The loop looks again; a press that did nothing is pressed once more.
            static_cast<void>(QTest::qWaitFor(done, waitMs));
        }
        QVERIFY2(done(), qPrintable(QStringLiteral("focus on ") + focusedName()));
    }

    /** Whether the focus is on @p name or inside it. */
    bool focusOn(const QString &name) const
    {
        for (const QQuickItem *at = m_window->activeFocusItem(); at; at = at->parentItem()) {
            if (at->objectName() == name)
                return true;
        }
        return false;
    }

    /** Presses @p pressed until the focus is on @p name, each press once the last one has moved it (or was dropped). */
    void stepTo(Qt::Key pressed, const QString &name) const
    {
        if (QTest::currentTestFailed())
            return;
        for (int press = 0; press < 12 && !focusOn(name); ++press) {
            const QQuickItem *before = m_window->activeFocusItem();
            key(pressed);
            static_cast<void>(QTest::qWaitFor([&] { return m_window->activeFocusItem() != before || focusOn(name); }, 3000));
        }
        QVERIFY2(focusOn(name), qPrintable(QStringLiteral("focus on ") + focusedName() + QStringLiteral(", not ") + name));
    }

    QQuickItem *item(const QString &objectName) const { return findItem(m_window->contentItem(), objectName); }
    /** The pixels drawn in the player's amber inside the shown item @p objectName. */
    int amberPixels(const QString &objectName) const
    {
        const QQuickItem *found = item(objectName);
        return found && found->isVisible() ? amberPixelsIn(*m_window, *found) : 0;
    }
    bool shown(const QString &objectName) const
    {
        const QQuickItem *found = item(objectName);
        return found && found->isVisible();
    }

    /** Live TV shows a category's own channels, at least @p atLeast: until they arrive its list
        still holds all channels, and OK or a zap there would follow that list. */
    static bool showsCategoryChannels(const LiveChannelsController *live, qsizetype atLeast)
    {
        return !live->isLoading() && live->selectedCategoryId().value_or(QStringLiteral("-3")) != QLatin1String("-3")
               && live->channels().size() >= atLeast;
    }

private:
    void close()
    {
        m_engine.reset();
        m_window = nullptr;
    }

    static QQuickItem *findItem(QQuickItem *item, const QString &objectName)
    {
        if (item->objectName() == objectName)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findItem(child, objectName))
                return found;
        return nullptr;
    }

    QTemporaryDir m_dir;
    QString m_backend;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window{nullptr};
};

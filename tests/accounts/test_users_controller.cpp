/*
 * Drives UsersController against a real BoxStore and compares three results of each change: the
 * box record, the list model and the notice shown. The controller's operations are coroutines,
 * which QCoro::waitFor runs to their end before the checks. Records are put into users_box before
 * the controller is built, so that it has something to load. One test leaves the box closed to see
 * how changes fail.
 */
#include "accounts/users/users_controller.h"
#include "core/storage/box_store.h"
#include "fixtures/secret_guard.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// The password starts with the text that initTestCase passes to SecretGuard::watch, so the two
// have to change together.
User makeUser(qint64 id, const QString &name)
{
    User user;
    user.id = id;
    user.name = name;
    user.username = name.toLower();
    user.password = QStringLiteral("pw-secret-") + name;
    user.url = QStringLiteral("http://tv.test");
    return user;
}

// Reduces each recorded signal to "title/message", so a test can compare the whole sequence of
// notices at once.
QStringList notices(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &call : spy) {
        const UiMessage message = call.at(0).value<UiMessage>();
        texts.append(message.title + QLatin1Char('/') + message.message);
    }
    return texts;
}
} // namespace

class TestUsersController : public QObject
{
    Q_OBJECT

private:
    // Declared before m_boxes and so destroyed after it, which keeps the directory in place while
    // a store may still use it.
    QTemporaryDir m_dir;
    std::unique_ptr<BoxStore> m_boxes;

    // Needs the store that init() creates. The open must succeed, because its value is taken
    // without a check.
    RecordBox<UserAdapter> openUsers()
    {
        return RecordBox<UserAdapter>(m_boxes->open(QStringLiteral("users_box"), QByteArray(32, 'u')).value());
    }

private Q_SLOTS:
    void initTestCase()
    {
        SecretGuard::install();
        SecretGuard::watch(QStringLiteral("pw-secret-"));
    }

    void init()
    {
        // Each test function gets a folder named after itself, so records from one test do not
        // appear in another.
        m_boxes = std::make_unique<BoxStore>(m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction())));
        QVERIFY(m_boxes->init());
    }

    void cleanup()
    {
        // The controller and box wrappers are locals of the test function, so they are gone before
        // the store is dropped.
        m_boxes.reset();
    }

    void loadsInBoxOrderWithoutPasswords()
    {
        RecordBox<UserAdapter> users = openUsers();
        // Stored as 20 and then 3, so finding Alpha first shows that the list does not follow the
        // order of insertion.
        QVERIFY(users.put(20, makeUser(20, QStringLiteral("Beta"))));
        QVERIFY(users.put(3, makeUser(3, QStringLiteral("Alpha"))));
        UsersController controller(*m_boxes);
        // Watches the model while it changes and reports row signals that do not fit its contents.
        QAbstractItemModelTester tester(controller.users());
        // Loading finishes through the event loop, which this macro keeps running while it waits.
        QTRY_VERIFY(!controller.isLoading());
        QCOMPARE(controller.users()->rowCount(), 2);
        QCOMPARE(controller.users()->users().at(0).name, QStringLiteral("Alpha"));
        QCOMPARE(controller.users()->index(1).data(UsersModel::NameRole).toString(), QStringLiteral("Beta"));
    }

    void changesGoToTheBoxFirstAndEndWithANotice()
    {
        RecordBox<UserAdapter> users = openUsers();
        QVERIFY(users.put(1, makeUser(1, QStringLiteral("One"))));
        UsersController controller(*m_boxes, 1ms);
        QAbstractItemModelTester tester(controller.users());
        QSignalSpy shown(&controller, &UsersController::showMessage);

        // The same id again: the box record is replaced, the list shows it twice until the next load.
        QCoro::waitFor(controller.addUser(makeUser(1, QStringLiteral("Renamed"))));
        QCOMPARE(controller.users()->rowCount(), 2);
        QCOMPARE(users.get(1)->name, QStringLiteral("Renamed"));
        QCoro::waitFor(controller.loadUsers());
        QCOMPARE(controller.users()->rowCount(), 1);

        // Stored elsewhere after the load: the box is written, the list stays, the notice says updated.
        QVERIFY(users.put(2, makeUser(2, QStringLiteral("Two"))));
        QCoro::waitFor(controller.updateUser(makeUser(2, QStringLiteral("Two bis"))));
        QCOMPARE(users.get(2)->name, QStringLiteral("Two bis"));
        QCOMPARE(controller.users()->rowCount(), 1);

        // No user has this id, so the call ends in an error notice and the stored record 2 stays.
        QCoro::waitFor(controller.deleteUser(404));
        QVERIFY(users.get(2));
        QCoro::waitFor(controller.deleteUser(1));
        QVERIFY(!users.get(1));
        QCOMPARE(controller.users()->rowCount(), 0);

        // Four changes give four notices in call order, and the loadUsers call in between adds
        // none.
        QCOMPARE(notices(shown), (QStringList{"success/user_added", "success/user_updated", "error/user_delete_failed",
                                              "success/user_deleted"}));
    }

    void withoutTheBoxNothingIsLoadedAndChangesFail()
    {
        // users_box was never opened in this test, so the controller is not loading even right
        // after construction.
        UsersController controller(*m_boxes);
        QVERIFY(!controller.isLoading());
        QSignalSpy shown(&controller, &UsersController::showMessage);
        QCoro::waitFor(controller.addUser(makeUser(5, QStringLiteral("Five"))));
        QCOMPARE(notices(shown), QStringList{"error/user_add_failed"});
        QCOMPARE(controller.users()->rowCount(), 0);
    }

    void freshIdsAvoidTakenAndReservedOnes()
    {
        RecordBox<UserAdapter> users = openUsers();
        const qint64 now = nextUserId();
        // Occupies 200 consecutive ids from the current one, so an id taken from the clock within
        // the next 200 milliseconds is already in use and has to be passed over.
        for (qint64 id = now; id < now + 200; ++id)
            QVERIFY(users.put(id, makeUser(id, QStringLiteral("Taken"))));
        const qint64 id = nextFreeUserId(users);
        QVERIFY(id != 0 && id != demoUserId);
        QVERIFY(!users.get(id));
    }
};

QTEST_GUILESS_MAIN(TestUsersController)
#include "test_users_controller.moc"

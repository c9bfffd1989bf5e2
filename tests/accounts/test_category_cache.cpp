/*
 * Checks how category lists are saved to and read from secure storage, one list per account and
 * kind. The tests call saveUserCategories and getUserCategories through the service, and use the
 * bare SecureStore to see or plant the exact text under a key. Entries outlive a single test, so
 * clearKeys() runs before each one and once more at the end.
 */
#include "accounts/models/category_cache.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_stores.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

// The expected column of the data table carries this type through QTest's type-erased storage,
// which needs it known as a metatype.
Q_DECLARE_METATYPE(QList<Category>)

namespace {
// The tests also use account + 1 as a second account, and clearKeys() covers both.
constexpr qint64 account = 4242;
} // namespace

class TestCategoryCache : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // A service of its own keeps parallel test runs out of each other's entries.
    SecureStore m_store{freshTestSecureStore()};
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<SecureStorageService> m_service;

    // Removes six entries, two accounts times three kinds. A test that uses another id or kind
    // must add it here, or its entry stays for the next test. Removing an entry that does not
    // exist has to succeed too, as most are absent when this runs.
    void clearKeys()
    {
        for (const qint64 id : {account, account + 1}) {
            for (const char *kind : {"live", "vod", "series"})
                QVERIFY(QCoro::waitFor(m_store.remove(SecureKeys::userCategoriesKey(id, QLatin1String(kind)))));
        }
    }

    // Reads past getUserCategories, so a test can pin the stored text itself.
    QString stored(const QString &kind) const
    {
        return QCoro::waitFor(m_store.read(SecureKeys::userCategoriesKey(account, kind))).value;
    }

private Q_SLOTS:
    void initTestCase()
    {
        SecretGuard::install();
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini")));
        m_service = std::make_unique<SecureStorageService>(m_store, *m_preferences);
    }

    void init()
    {
        clearKeys();
        SecretGuard::clearCaptured();
    }

    void cleanupTestCase() { clearKeys(); }

    void savedListReadsBackInOrder()
    {
        // The ids are out of order and one is negative, so sorting or a lost sign would show. The
        // last name is a null QString.
        const QList<Category> categories{{12, QStringLiteral("Sport")}, {3, QStringLiteral("قنوات عربية")}, {-7, QString()}};
        QCoro::waitFor(saveUserCategories(*m_service, account, QStringLiteral("live"), categories));
        QCOMPARE(stored(QStringLiteral("live")),
                 QStringLiteral(R"([{"id":12,"name":"Sport"},{"id":3,"name":"قنوات عربية"},{"id":-7,"name":""}])"));
        QCOMPARE(QCoro::waitFor(getUserCategories(*m_service, account, QStringLiteral("live"))), categories);
        QVERIFY(SecretGuard::captured().isEmpty());
    }

    void eachAccountAndKindHasItsOwnList()
    {
        // The three lists differ from the first by kind only or by account only. If the key left
        // out either part, a later save would overwrite an earlier one.
        QCoro::waitFor(saveUserCategories(*m_service, account, QStringLiteral("live"), {{1, QStringLiteral("Live")}}));
        QCoro::waitFor(saveUserCategories(*m_service, account, QStringLiteral("vod"), {{2, QStringLiteral("Films")}}));
        QCoro::waitFor(saveUserCategories(*m_service, account + 1, QStringLiteral("live"), {{3, QStringLiteral("Other")}}));
        QCOMPARE(QCoro::waitFor(getUserCategories(*m_service, account, QStringLiteral("live"))), (QList<Category>{{1, QStringLiteral("Live")}}));
        QCOMPARE(QCoro::waitFor(getUserCategories(*m_service, account, QStringLiteral("vod"))), (QList<Category>{{2, QStringLiteral("Films")}}));
        QCOMPARE(QCoro::waitFor(getUserCategories(*m_service, account + 1, QStringLiteral("live"))), (QList<Category>{{3, QStringLiteral("Other")}}));
        // Nothing was saved for this kind, and the read gives an empty list.
        QVERIFY(QCoro::waitFor(getUserCategories(*m_service, account, QStringLiteral("series"))).isEmpty());

        QCoro::waitFor(saveUserCategories(*m_service, account, QStringLiteral("live"), {}));
        // Saving an empty list overwrites the old text with an empty JSON list; the entry is not
        // removed.
        QCOMPARE(stored(QStringLiteral("live")), QStringLiteral("[]"));
        QVERIFY(QCoro::waitFor(getUserCategories(*m_service, account, QStringLiteral("live"))).isEmpty());
    }

    void readsWhatIsStored_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Category>>("expected");
        // An empty logLine means that the read must log nothing.
        QTest::addColumn<QString>("logLine");
        QTest::newRow("id as text, null name") << R"([{"id":"7","name":null}])" << QList<Category>{{7, QString()}} << QString();
        // An unreadable id becomes 0 and the element stays. An element is dropped when it is not
        // an object, as in the last row.
        QTest::newRow("id not a number") << R"([{"id":"seven","name":"News"}])" << QList<Category>{{0, QStringLiteral("News")}} << QString();
        QTest::newRow("members missing") << R"([{}])" << QList<Category>{{0, QString()}} << QString();
        // 7.0 is whole and counts as 7, and the number 12 becomes the text "12".
        QTest::newRow("name in text form") << R"([{"id":7.0,"name":12}])" << QList<Category>{{7, QStringLiteral("12")}} << QString();
        QTest::newRow("JSON that is not a list") << R"({"id":1,"name":"News"})" << QList<Category>{} << QString();
        QTest::newRow("empty text") << "" << QList<Category>{} << QString();
        QTest::newRow("text that is not JSON") << "not json" << QList<Category>{} << "getUserCategories error: ";
        // Positions in the log count from zero, so the bare 5 is element 1, and its neighbours
        // survive in order.
        QTest::newRow("one bad element") << R"([{"id":1,"name":"A"},5,{"id":2,"name":"B"}])"
                                         << QList<Category>{{1, QStringLiteral("A")}, {2, QStringLiteral("B")}}
                                         << "getUserCategories: skipped element 1";
    }

    void readsWhatIsStored()
    {
        QFETCH(QString, text);
        QFETCH(QList<Category>, expected);
        QFETCH(QString, logLine);
        QVERIFY(QCoro::waitFor(m_store.write(SecureKeys::userCategoriesKey(account, QStringLiteral("series")), text)));
        QCOMPARE(QCoro::waitFor(getUserCategories(*m_service, account, QStringLiteral("series"))), expected);
        // Every string contains the empty text, so the silent rows need a check of their own.
        if (logLine.isEmpty())
            QVERIFY2(SecretGuard::captured().isEmpty(), qPrintable(SecretGuard::captured().join('\n')));
        else
            QVERIFY2(SecretGuard::anyLineContains(logLine), qPrintable(SecretGuard::captured().join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestCategoryCache)
#include "test_category_cache.moc"

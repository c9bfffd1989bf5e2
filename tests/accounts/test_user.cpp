/*
 * Checks how a user moves between its typed form, a QVariantMap and a record in an encrypted box.
 * The map tests start from validMap(), change single keys and read the result, so a failure points
 * at the changed key. User::fromJson and UserAdapter::read accept the same map, but only the first
 * cleans the url. The remaining tests cover equality, the text form, ids derived from the clock
 * and the helpers that compare or copy users.
 */
#include "accounts/user.h"
#include "accounts/user_adapter.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(SourceType)

namespace {
// Sets each field except providerCode, which stays without a value. Several tests rely on that:
// the null in the map, the null in the text form and the comparison with an empty code.
User sampleUser()
{
    User user;
    user.id = 42;
    user.name = QStringLiteral("Home");
    user.username = QStringLiteral("joe");
    user.password = QStringLiteral("pw");
    user.url = QStringLiteral("http://tv.test:8080");
    user.sourceType = SourceType::m3uFile;
    user.m3uFilePath = QStringLiteral("/tmp/list.m3u");
    user.isProtected = true;
    return user;
}

// The map comes from toJson, so the tests that read it also depend on toJson writing the keys
// fromJson expects.
QVariantMap validMap()
{
    return sampleUser().toJson();
}
} // namespace

class TestUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sourceTypeByName_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<SourceType>("expected");
        QTest::newRow("m3uFile") << QVariant(QStringLiteral("m3uFile")) << SourceType::m3uFile;
        QTest::newRow("m3uUrl") << QVariant(QStringLiteral("m3uUrl")) << SourceType::m3uUrl;
        QTest::newRow("freeContent") << QVariant(QStringLiteral("freeContent")) << SourceType::freeContent;
        // Names are matched with their case, and whatever is not recognised falls back to
        // xtreamCodes instead of failing.
        QTest::newRow("capitals") << QVariant(QStringLiteral("M3UFILE")) << SourceType::xtreamCodes;
        QTest::newRow("empty") << QVariant(QString()) << SourceType::xtreamCodes;
        // This QVariant is valid and holds null, so the key stays in the map with a null value.
        // The invalid QVariant() of the next row makes the test remove the key.
        QTest::newRow("null") << QVariant::fromValue(nullptr) << SourceType::xtreamCodes;
        QTest::newRow("missing") << QVariant() << SourceType::xtreamCodes;
    }

    void sourceTypeByName()
    {
        QFETCH(QVariant, name);
        QFETCH(SourceType, expected);
        QVariantMap map = validMap();
        if (name.isValid())
            map.insert(QStringLiteral("sourceType"), name);
        else
            map.remove(QStringLiteral("sourceType"));
        // Both readers have to agree on the fallback, or a user would change type between the JSON
        // form and the box.
        QCOMPARE(User::fromJson(map).value().sourceType, expected);
        QCOMPARE(UserAdapter::read(map).value().sourceType, expected);
    }

    // The leading :: is required, because inside the class the slot of the same name hides the
    // free function.
    void sourceTypeText() { QCOMPARE(::sourceTypeText(SourceType::m3uUrl), QStringLiteral("SourceType.m3uUrl")); }

    void fromJsonRejectsMissingOrMistypedFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("id missing") << "id" << QVariant();
        // Numeric text is not converted to an id. A fraction such as 4.5 is refused too, while a
        // whole double is accepted, as optionalFieldsDefault shows with 7.0.
        QTest::newRow("id as text") << "id" << QVariant(QStringLiteral("42"));
        QTest::newRow("id fractional") << "id" << QVariant(4.5);
        QTest::newRow("name missing") << "name" << QVariant();
        QTest::newRow("name a number") << "name" << QVariant(3);
        QTest::newRow("password null") << "password" << QVariant::fromValue(nullptr);
        QTest::newRow("url missing") << "url" << QVariant();
    }

    void fromJsonRejectsMissingOrMistypedFields()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QVariantMap map = validMap();
        if (value.isValid())
            map.insert(field, value);
        else
            map.remove(field);
        QVERIFY(!User::fromJson(map));
    }

    void urlIsCleanedFromJsonButNotFromTheBoxRecord()
    {
        QVariantMap map = validMap();
        // U+200B does not count as white space for QString::trimmed, so trimming alone would stop
        // at it and leave the two blanks behind it in place.
        const QString dirty = QString(QChar(0x200B)) + QStringLiteral("  http://a.test ");
        map.insert(QStringLiteral("url"), dirty);
        QCOMPARE(User::fromJson(map).value().url, QStringLiteral("http://a.test"));
        QCOMPARE(UserAdapter::read(map).value().url, dirty);
    }

    void optionalFieldsDefault()
    {
        QVariantMap map = validMap();
        map.remove(QStringLiteral("isProtected"));
        map.remove(QStringLiteral("m3uFilePath"));
        QCOMPARE(User::fromJson(map).value().isProtected, false);
        QCOMPARE(User::fromJson(map).value().m3uFilePath, std::nullopt);
        // A null value has to read like a missing key, which gives false.
        map.insert(QStringLiteral("isProtected"), QVariant::fromValue(nullptr));
        QCOMPARE(User::fromJson(map).value().isProtected, false);
        // A JSON reader may give a whole id as a double.
        map.insert(QStringLiteral("id"), 7.0);
        QCOMPARE(User::fromJson(map).value().id, 7);
    }

    void mapFormRoundTripsAndEqualityCoversEveryField()
    {
        const User user = sampleUser();
        QCOMPARE(User::fromJson(user.toJson()).value(), user);
        // The unset providerCode still has its key. The null check on the next line would also
        // pass for a missing key, so this count is what proves it is there.
        QCOMPARE(user.toJson().size(), 9);
        QVERIFY(user.toJson().value(QStringLiteral("providerCode")).isNull());

        User other = user;
        other.password = QStringLiteral("different");
        QVERIFY(!(other == user));
        other = user;
        // An empty code differs from no code, so equality must not treat the two as the same.
        other.providerCode = QStringLiteral("");
        QVERIFY(!(other == user));
    }

    void textFormLeavesOutPasswordAndUrl()
    {
        // The m3u file path is left out as well, and a missing providerCode is printed as null.
        const QString text = sampleUser().toString();
        QCOMPARE(text, QStringLiteral("User(id: 42, name: Home, username: joe, sourceType: SourceType.m3uFile, "
                                      "isProtected: true, providerCode: null)"));
    }

    void nextUserIdWrapsBelowTheModulus_data()
    {
        QTest::addColumn<qint64>("millis");
        QTest::addColumn<qint64>("expected");
        // The id is the remainder of the milliseconds divided by 4294967295: the modulus itself
        // gives 0, one more gives 1, and one less stays unchanged.
        QTest::newRow("modulus") << qint64(4294967295LL) << qint64(0);
        QTest::newRow("modulus + 1") << qint64(4294967296LL) << qint64(1);
        QTest::newRow("just below") << qint64(4294967294LL) << qint64(4294967294LL);
        // 1797000000000 holds the modulus 418 times, which leaves 1703670690.
        QTest::newRow("2026") << qint64(1797000000000LL) << qint64(1797000000000LL % 4294967295LL);
    }

    void nextUserIdWrapsBelowTheModulus()
    {
        QFETCH(qint64, millis);
        QFETCH(qint64, expected);
        QCOMPARE(nextUserIdAt(millis), expected);
        // This form reads the clock, so only its range can be checked.
        QVERIFY(nextUserId() >= 0 && nextUserId() < 4294967295LL);
    }

    void helpers()
    {
        User user = sampleUser();
        user.providerCode = QStringLiteral("OLD");
        // Without a third argument the old code is kept, while a given one replaces it.
        QCOMPARE(copyUserWithProtection(user, false).providerCode, QStringLiteral("OLD"));
        const User copied = copyUserWithProtection(user, true, QStringLiteral("NEW"));
        QCOMPARE(copied.providerCode, QStringLiteral("NEW"));
        QCOMPARE(copied.password, user.password);
        QCOMPARE(emptyUser().id, 0);

        QVERIFY(matchesServerAndUsername(user, QStringLiteral("http://tv.test:8080"), QStringLiteral("joe")));
        // The server is compared with its case, although host names ignore case.
        QVERIFY(!matchesServerAndUsername(user, QStringLiteral("http://TV.test:8080"), QStringLiteral("joe")));
        QVERIFY(isSameWebPlaylist(user, QStringLiteral("Home"), QStringLiteral("http://tv.test:8080"),
                                  QStringLiteral("joe")));
        // The name counts here too: server and username match, yet the result is false.
        QVERIFY(!isSameWebPlaylist(user, QStringLiteral("Other"), QStringLiteral("http://tv.test:8080"),
                                   QStringLiteral("joe")));
    }

    void usersLiveInAnEncryptedBoxAsRecords()
    {
        QTemporaryDir dir;
        BoxStore boxes(dir.path());
        QVERIFY(boxes.init());
        // The 32-byte key has to be the same when the box is opened again below.
        RecordBox<UserAdapter> users(boxes.open(QStringLiteral("users_box"), QByteArray(32, 'u')).value());

        User a = sampleUser();
        User b = sampleUser();
        b.id = 7;
        b.sourceType = SourceType::freeContent;
        b.m3uFilePath.reset();
        QVERIFY(users.put(a.id, a));
        QVERIFY(users.put(b.id, b));
        // A record that lost a required field is skipped, never fails the whole list.
        QVERIFY(users.box()->putRecord(QStringLiteral("9"), UserAdapter::typeId, {{QStringLiteral("id"), 9}}));

        // After this the first wrapper is no longer used, and the reads below go through a newly
        // opened box.
        boxes.close(QStringLiteral("users_box"));
        RecordBox<UserAdapter> reopened(boxes.open(QStringLiteral("users_box"), QByteArray(32, 'u')).value());
        QCOMPARE(reopened.get(42).value(), a);
        // User 7 comes before 42 although it was put second, and although "42" sorts before "7" as
        // text.
        QCOMPARE(reopened.values(), (QList<User>{b, a}));
        QVERIFY(!reopened.get(9));
    }
};

QTEST_GUILESS_MAIN(TestUser)
#include "test_user.moc"

/*
 * Checks device sync from the outside in: address and record parsing, sealing and opening of
 * envelopes, then packing and importing of data. The import tests build a fresh SyncInstallation,
 * seed local values, feed a JSON object to importSyncData() and compare both the returned
 * SyncResult and what the stores hold. Most cases are table rows: a slot ending in _data fills the
 * columns that the slot of the same name fetches by name and type. Where saving matters, a second
 * reader is opened on the same storage, so that a value held in memory alone would not pass.
 */
#include "core/crypto/crypto.h"
#include "sync/sync_envelope.h"
#include "sync/sync_records.h"
#include "sync_installation.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>

namespace {
// Text that is not valid JSON, or whose top level is not an object, gives an empty object here and
// no error, so a typing mistake in a test shows up later as missing fields.
QJsonObject parse(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Goes through User::toJson(), so the received account has the field names the program itself
// writes. The name is made from the id, as in "Received 9", while url and username are what the
// merge tests vary.
QJsonObject userObject(qint64 id, const QString &url, const QString &username)
{
    return QJsonObject::fromVariantMap(User{id, QStringLiteral("Received %1").arg(id), username, QStringLiteral("pw"), url}.toJson());
}

QString kindName(WatchKind kind)
{
    // There is no default branch, so a compiler can warn when a kind is added without a name here.
    // The return after the switch covers a value outside the enumerators.
    switch (kind) {
    case WatchKind::movie: return QStringLiteral("movie");
    case WatchKind::series: return QStringLiteral("series");
    case WatchKind::episode: return QStringLiteral("episode");
    }
    return QString();
}

// Each entry as "<kind> <id> <name>", in list order.
QStringList described(const QList<ResumeEntry> &entries)
{
    QStringList out;
    for (const ResumeEntry &entry : entries)
        out << QStringLiteral("%1 %2 %3").arg(kindName(entry.kind()), entry.mediaId, entry.mediaName);
    return out;
}

// A received watch entry; a flag left out is not sent, as an older peer does.
QJsonObject watchObject(const QString &id, const QString &name, std::optional<bool> isMovie = std::nullopt,
                        std::optional<bool> isEpisode = std::nullopt)
{
    // The flags are independent, which gives the kinds used below: isMovie true is a film, isMovie
    // false alone a series, and isMovie false with isEpisode true an episode. With neither flag
    // the object has no kind at all.
    QJsonObject object{{QStringLiteral("mediaId"), id}, {QStringLiteral("mediaName"), name}};
    if (isMovie)
        object.insert(QStringLiteral("isMovie"), *isMovie);
    if (isEpisode)
        object.insert(QStringLiteral("isEpisode"), *isEpisode);
    return object;
}

// While it lives, a plain file stands where the installation's data folder was, so nothing can be
// written there, also for root; the folder comes back when it goes.
struct BlockedFolder
{
    // The order of these two members counts: aside is initialised from path, so path has to be
    // declared, and thereby set, first.
    QString path;
    QString aside{path + QStringLiteral("-aside")};
    bool made{false};

    explicit BlockedFolder(QString folder) : path(std::move(folder))
    {
        QFile plain(path);
        // The folder has to move away before a file can take its name. made is true when both
        // steps worked, and tests check it, since otherwise a write could succeed and the test
        // would prove nothing. The empty file stays after plain is closed at the end of the
        // constructor.
        made = QDir().rename(path, aside) && plain.open(QIODevice::WriteOnly);
    }
    ~BlockedFolder()
    {
        // The plain file goes first, because the folder cannot be renamed back onto a name that is
        // still taken.
        QFile::remove(path);
        QDir().rename(aside, path);
    }
};

// An envelope as a peer would make it around its own plain text.
QJsonObject envelopeAround(const QByteArray &plain, const QByteArray &checksummed)
{
    // A fixed IV makes the envelope the same in each run. The encrypted text and the checksummed
    // text are separate arguments, so that a test can let them differ, as with a leading byte
    // order mark, or keep them equal and break something else.
    const QByteArray iv(16, 'i');
    return {{QStringLiteral("encrypted"), true},
            {QStringLiteral("iv"), QString::fromLatin1(iv.toBase64())},
            {QStringLiteral("ciphertext"),
             QString::fromLatin1(Crypto::sealAesCbc(deriveSyncKey(QStringLiteral("1234")), iv, plain).toBase64())},
            {QStringLiteral("checksum"), QString::fromLatin1(Crypto::sha256(checksummed).toHex())}};
}
} // namespace

// The records and the envelope, the packing of this installation's data and the import of
// another one's, on real SQLite boxes, a real keychain entry and a real preferences file.
class TestSyncData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots. Test mode points QStandardPaths at separate locations, so
    // code that asks it for a folder does not reach the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void parsesTheTargetAddress_data()
    {
        // The port column uses -1 for "no port found", matching the value_or(-1) in the test,
        // because a column of plain int cannot hold an empty optional.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("scheme, port and path") << "http://192.168.1.20:8849/api" << "192.168.1.20" << 8849;
        QTest::newRow("bare address") << "192.168.1.20" << "192.168.1.20" << -1;
        // A port that cannot be read does not spoil the address: the host is kept and the port is
        // left empty for the caller to choose.
        QTest::newRow("port not a number") << "192.168.1.20:abc" << "192.168.1.20" << -1;
        QTest::newRow("https with blanks") << "  https://10.0.0.5 " << "10.0.0.5" << -1;
        // The query has to be cut off before the port is read; "8850?pin=1234" as a whole is not a
        // number and would lose the port.
        QTest::newRow("query of the QR code") << "http://10.0.0.5:8850?pin=1234" << "10.0.0.5" << 8850;
        QTest::newRow("blanks around the port") << "10.0.0.5: 8848 " << "10.0.0.5" << 8848;
    }

    void parsesTheTargetAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, host);
        QFETCH(int, port);
        const SyncTargetAddress address = parseTargetAddress(typed);
        QCOMPARE(address.host, host);
        QCOMPARE(address.port.value_or(-1), port);
    }

    void readsRecordsWithTheirDefaults()
    {
        // An empty object is valid input: each missing option takes its default, so a peer that
        // sends fewer fields is still understood.
        const Result<SyncOptions> options = SyncOptions::fromJson({});
        QVERIFY(options);
        QCOMPARE(options.value(), SyncOptions{});
        QVERIFY(!options.value().replaceMode && options.value().syncRadio);
        // A null counts as a missing field and gives the default, while a value of another type
        // makes the whole parse fail instead of being converted.
        QVERIFY(SyncOptions::fromJson(parse(R"({"syncRadio": null, "replaceMode": null})")));
        QVERIFY(!SyncOptions::fromJson(parse(R"({"syncRadio": "yes"})")));
        // Neighbouring flags have opposite values, so a field that is dropped on the way or
        // exchanged with the one next to it breaks the comparison.
        QCOMPARE(SyncOptions::fromJson(SyncOptions{false, true, false, true, false, true, false, true}.toJson()).value(),
                 (SyncOptions{false, true, false, true, false, true, false, true}));

        const Result<SyncDeviceInfo> info = SyncDeviceInfo::fromJson({});
        QVERIFY(info);
        // These defaults are what the program shows and dials when a peer describes itself with no
        // fields: port 8848 and a PIN required. As with the options, a port sent as text is
        // refused, not converted.
        QCOMPARE(info.value().deviceName, QStringLiteral("Zelto Player Device"));
        QCOMPARE(info.value().ipAddress, QString());
        QCOMPARE(info.value().port, 8848);
        QCOMPARE(info.value().appVersion, QStringLiteral("1.0.0"));
        QVERIFY(info.value().requiresPin);
        QVERIFY(!SyncDeviceInfo::fromJson(parse(R"({"port": "8848"})")));

        const QStringList keys = SyncResult{}.toJson().keys();
        // A result with nothing in it still writes its nine keys, so the receiving side finds
        // zeros and false values, not gaps.
        QCOMPARE(keys.size(), 9);
        // An answer without fields to a push is read as success with a standard message and zero
        // counts.
        const Result<SyncResult> empty = SyncResult::fromPushAnswer({});
        QVERIFY(empty && empty.value().success);
        QCOMPARE(empty.value().message, QStringLiteral("Data pushed successfully"));
        QCOMPARE(empty.value().accountsCount, 0);
    }

    void envelopeRoundTrip()
    {
        // The accented letters and the check mark take more than one byte in UTF-8, so a step that
        // treated the text as Latin-1 would change it and fail the comparison at the end.
        const QJsonObject data{{QStringLiteral("version"), QStringLiteral("1.0.0")}, {QStringLiteral("text"), QStringLiteral("ünïcödé ✓")}};
        const QJsonObject first = encryptSyncPayload(data, QStringLiteral("1234"));
        // The same data and PIN are sealed twice: the IV is new for each envelope and changes the
        // ciphertext with it, while the checksum is taken over the plain text and so comes out
        // equal.
        const QJsonObject second = encryptSyncPayload(data, QStringLiteral("1234"));
        QCOMPARE(first.value(QLatin1String("encrypted")), QJsonValue(true));
        QVERIFY(first.value(QLatin1String("iv")) != second.value(QLatin1String("iv")));
        QVERIFY(first.value(QLatin1String("ciphertext")) != second.value(QLatin1String("ciphertext")));
        QCOMPARE(first.value(QLatin1String("checksum")), second.value(QLatin1String("checksum")));
        // SHA-256 gives 32 bytes, written as 64 hexadecimal digits. The IV below is one AES block
        // of 16 bytes.
        QCOMPARE(first.value(QLatin1String("checksum")).toString().size(), 64);
        QCOMPARE(QByteArray::fromBase64(first.value(QLatin1String("iv")).toString().toLatin1()).size(), 16);
        // Both texts are Base64 as peers write it: padded, without line breaks.
        for (const char *key : {"iv", "ciphertext"}) {
            const QByteArray text = first.value(QLatin1String(key)).toString().toLatin1();
            QCOMPARE(QByteArray::fromBase64(text).toBase64(), text);
        }
        // 32 bytes is the key length of AES-256; a four-digit PIN is stretched to it.
        QCOMPARE(deriveSyncKey(QStringLiteral("1234")).size(), 32);
        const Result<QJsonObject> opened = decryptSyncPayload(first, QStringLiteral("1234"));
        QVERIFY2(opened, qPrintable(opened.error()));
        QCOMPARE(opened.value(), data);

        QJsonObject withoutChecksum = first;
        withoutChecksum.insert(QStringLiteral("checksum"), QString());
        QVERIFY(decryptSyncPayload(withoutChecksum, QStringLiteral("1234")));

        // A text that starts with a byte order mark is read without it, checksum included.
        const QByteArray text = R"({"a":"ü"})";
        // The mark adds three bytes to the encrypted text, but the checksum covers the text
        // without it. The envelope opens because the mark is dropped before the checksum is
        // compared.
        const Result<QJsonObject> marked = decryptSyncPayload(envelopeAround("\xEF\xBB\xBF" + text, text), QStringLiteral("1234"));
        QVERIFY2(marked, qPrintable(marked.error()));
        QCOMPARE(marked.value().value(QLatin1String("a")).toString(), QStringLiteral("ü"));
    }

    // Whatever went wrong, the peer is told the same: a wrong PIN is no oracle for the padding.
    void refusesEveryBadEnvelopeAlike_data()
    {
        QTest::addColumn<QJsonObject>("envelope");
        QTest::addColumn<QString>("pin");
        // The bad envelopes are mostly copies of this good one with a single field changed, so
        // each of those rows fails for the reason in its name and for no other.
        const QJsonObject good = encryptSyncPayload(QJsonObject{{QStringLiteral("a"), 1}}, QStringLiteral("1234"));
        QJsonObject checksum = good;
        // 64 zeros have the length and the alphabet of a real checksum, so it is the comparison
        // itself that has to refuse them.
        checksum.insert(QStringLiteral("checksum"), QString(64, QLatin1Char('0')));
        QJsonObject plain{{QStringLiteral("version"), QStringLiteral("1.0.0")}};
        QJsonObject notEncrypted = good;
        notEncrypted.insert(QStringLiteral("encrypted"), false);
        QJsonObject badBase64 = good;
        badBase64.insert(QStringLiteral("ciphertext"), QStringLiteral("@@not base64@@"));
        QJsonObject cut = good;
        // Keeps five bytes of the ciphertext and encodes them again. The Base64 is valid, but five
        // is not a multiple of the 16-byte block, so the decryption has to fail.
        cut.insert(QStringLiteral("ciphertext"), QString::fromLatin1(QByteArray::fromBase64(good.value(QLatin1String("ciphertext")).toString().toLatin1()).left(5).toBase64()));
        QTest::newRow("another PIN") << good << "4321";
        QTest::newRow("checksum altered") << checksum << "1234";
        QTest::newRow("plain data map") << plain << "1234";
        QTest::newRow("encrypted false") << notEncrypted << "1234";
        QTest::newRow("bad Base64") << badBase64 << "1234";
        QTest::newRow("bad padding") << cut << "1234";
        // 0xC3 opens a two-byte UTF-8 sequence and 0x28 cannot continue it. The checksum is made
        // over these same bytes and matches, which leaves the text decoding as the step that
        // refuses.
        QTest::newRow("not UTF-8") << envelopeAround("{\"a\":\"\xC3\x28\"}", "{\"a\":\"\xC3\x28\"}") << "1234";
    }

    void refusesEveryBadEnvelopeAlike()
    {
        QFETCH(QJsonObject, envelope);
        QFETCH(QString, pin);
        const Result<QJsonObject> opened = decryptSyncPayload(envelope, pin);
        QVERIFY(!opened);
        // One text for all rows is the point of the test. A new failure path in
        // decryptSyncPayload() has to return this same text, or the peer could tell the cases
        // apart.
        QCOMPARE(opened.error(), QStringLiteral("Payload integrity check failed (Tampered or corrupt data)"));
    }

    // The envelope's Base64 is read as it always was, strictly: what Qt's decoder takes opens,
    // text around or inside it is refused.
    void readsBase64AsBefore_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QString>("ivText");
        QTest::addColumn<QString>("cipherText");
        QTest::addColumn<bool>("opens");
        const QByteArray iv(16, 'i');
        const QString ivText = QString::fromLatin1(iv.toBase64());
        // Seals with the IV of the rows and PIN 1234, so that a row differs from a good envelope
        // in its Base64 spelling alone.
        const auto cipherOf = [&iv](const QByteArray &plain) {
            return QString::fromLatin1(Crypto::sealAesCbc(deriveSyncKey(QStringLiteral("1234")), iv, plain).toBase64());
        };
        // Ciphertexts of 16, 32 and 48 bytes: two, one and no '=' at the end.
        const QByteArray two = R"({"a":1})", one = R"({"a":"0123456789"})", none = R"({"a":"01234567890123456789012345"})";
        // The longest text is used because its Base64 has no '=' of its own: the one put at index
        // 4, the start of the second group of four, is the only one in the text.
        QString inside = cipherOf(none);
        inside[4] = QLatin1Char('=');
        QString accented = cipherOf(none);
        // 0xE9 is a letter that fits in one Latin-1 byte, so converting the text to bytes does not
        // remove it and the decoder has to refuse it.
        accented[5] = QChar(0xE9);
        // The plain text has 7 bytes and is padded to 16, which Base64 writes as 24 characters
        // ending in "==". The next two have 18 and 34 bytes, padded to 32 and 48.
        QTest::newRow("two = at the end") << two << ivText << cipherOf(two) << true;
        QTest::newRow("one = at the end") << one << ivText << cipherOf(one) << true;
        QTest::newRow("no = at the end") << none << ivText << cipherOf(none) << true;
        // Missing padding is accepted in both fields: 16 bytes then arrive as 22 characters.
        // Strictness concerns foreign characters and a misplaced '=', not the absent ending.
        QTest::newRow("padding left out") << two << QString(ivText).remove(QLatin1Char('='))
                                          << cipherOf(two).remove(QLatin1Char('=')) << true;
        QTest::newRow("a space before") << two << ivText << QLatin1Char(' ') + cipherOf(two) << false;
        QTest::newRow("a space before the IV") << two << QLatin1Char(' ') + ivText << cipherOf(two) << false;
        QTest::newRow("a line break after") << two << ivText << cipherOf(two) + QLatin1Char('\n') << false;
        // 64 characters and four line breaks make 68, still a multiple of four, so a check of the
        // length alone would let this row through.
        QTest::newRow("four line breaks after") << none << ivText << cipherOf(none) + QStringLiteral("\n\n\n\n") << false;
        QTest::newRow("= inside") << none << ivText << inside << false;
        QTest::newRow("a letter outside ASCII") << none << ivText << accented << false;
    }

    void readsBase64AsBefore()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QString, ivText);
        QFETCH(QString, cipherText);
        QFETCH(bool, opens);
        // The checksum fits the plain text in all rows, so whether the envelope opens depends on
        // how the two Base64 texts are read.
        const QJsonObject envelope{{QStringLiteral("encrypted"), true},
                                   {QStringLiteral("iv"), ivText},
                                   {QStringLiteral("ciphertext"), cipherText},
                                   {QStringLiteral("checksum"), QString::fromLatin1(Crypto::sha256(plain).toHex())}};
        const Result<QJsonObject> opened = decryptSyncPayload(envelope, QStringLiteral("1234"));
        QCOMPARE(bool(opened), opens);
        if (opens)
            QCOMPARE(opened.value(), parse(plain));
        else
            QCOMPARE(opened.error(), QString::fromLatin1(SyncEnvelope::integrityError));
    }

    // Seeds something for most sections, packs once with default options and once with few, and
    // looks at the names of the sections as well as the values in them.
    void packsTheSectionsAsked()
    {
        SyncInstallation device;
        device.addUser(7, QStringLiteral("http://a.example"), QStringLiteral("ann"));
        device.stores.preferences.setString(QStringLiteral("xtream_favorites"), QStringLiteral("1,2"));
        device.stores.preferences.setString(QStringLiteral("custom_radio_stations"), QStringLiteral("[1]"));
        device.stores.preferences.setDouble(QStringLiteral("ui_scale"), 1.25);
        // -256 is the signed 32-bit form of the colour 0xFFFFFF00: 4294967296 - 256 = 4294967040.
        // The packed value below is expected in the unsigned form. The stored key is
        // subtitleColor, the sent one subtitle_color.
        device.stores.preferences.setInt(QStringLiteral("subtitleColor"), -256);
        device.hidden = {QStringLiteral("10")};
        // waitFor() runs the event loop until the coroutine has ended, so the key is stored before
        // the packing starts.
        QCoro::waitFor(device.stores.storage.write(QStringLiteral("gemini_api_key"), QStringLiteral("g-key")));
        QCoro::waitFor(device.watchlist->upsertEntry(true, QStringLiteral("m1"), QStringLiteral("Film")));

        const QJsonObject all = QCoro::waitFor(device.data().packSyncData(SyncOptions{}));
        // QJsonObject returns its keys sorted, so this list is alphabetical and says nothing about
        // the order in which the sections are packed.
        QCOMPARE(all.keys(), (QStringList{"api_keys", "categories", "favorites", "options", "radio", "settings", "timestamp", "users", "version", "watchlist"}));
        QCOMPARE(all.value(QLatin1String("version")).toString(), QStringLiteral("1.0.0"));
        // The timestamp carries no trailing Z, so it does not claim to be UTC.
        QVERIFY(!all.value(QLatin1String("timestamp")).toString().endsWith(QLatin1Char('Z')));
        QCOMPARE(all.value(QLatin1String("users")).toArray().at(0).toObject().value(QLatin1String("username")).toString(), QStringLiteral("ann"));
        QCOMPARE(all.value(QLatin1String("watchlist")).toArray().size(), 1);
        QCOMPARE(all.value(QLatin1String("favorites")).toObject().value(QLatin1String("favorites")).toString(), QString());
        QCOMPARE(all.value(QLatin1String("categories")).toObject().value(QLatin1String("hidden_categories")).toArray(), QJsonArray{QStringLiteral("10")});
        const QJsonObject settings = all.value(QLatin1String("settings")).toObject();
        // The language was not set on this device, and neither were the subtitle size and
        // automatic play: the packed settings hold the defaults for them, so the receiver gets a
        // value for those too.
        QCOMPARE(settings.value(QLatin1String("language")).toString(), QStringLiteral("en"));
        QCOMPARE(settings.value(QLatin1String("ui_scale")).toDouble(), 1.25);
        QCOMPARE(settings.value(QLatin1String("subtitle_size")).toDouble(), 38.0);
        QCOMPARE(settings.value(QLatin1String("subtitle_color")).toInteger(), 0xFFFFFF00);
        QCOMPARE(settings.value(QLatin1String("auto_play_next")), QJsonValue(true));
        QCOMPARE(all.value(QLatin1String("api_keys")).toObject().value(QLatin1String("gemini_api_key")).toString(), QStringLiteral("g-key"));

        // The first flag asks for the accounts and the last one is replaceMode. The options,
        // timestamp and version come along although no flag names them, and a section not asked
        // for is left out completely, not sent empty.
        const QJsonObject some = QCoro::waitFor(device.data().packSyncData(SyncOptions{true, false, false, false, false, false, false, true}));
        QCOMPARE(some.keys(), (QStringList{"options", "timestamp", "users", "version"}));
        QCOMPARE(some.value(QLatin1String("options")).toObject().value(QLatin1String("replaceMode")), QJsonValue(true));
    }

    void mergesAndReplacesAccounts_data()
    {
        // All rows start from one local account, id 7, "ann" at a.example. count is the number of
        // accounts taken over, not the number stored afterwards.
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QJsonArray>("received");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("count");
        const QString a = QStringLiteral("http://a.example"), b = QStringLiteral("http://b.example");
        // Above 2147483647, the largest signed 32-bit number. Cut to 32 bits it would become
        // 705032704, and the stored text in its row would differ.
        const qint64 big = 5000000000;
        // The received id 9 differs from the local 7, yet nothing is added: url and username
        // together tell whether an account is known, and the local one keeps its id.
        QTest::newRow("merge skips a known url and username") << false << QJsonArray{userObject(9, a, "ann")}
                                                           << QStringList{"7 http://a.example ann"} << 0;
        // The comparison also covers accounts taken earlier in the same import. The first one, id
        // 8, is stored, the second is then a known one, and the count is 1.
        QTest::newRow("merge takes one of two alike") << false << QJsonArray{userObject(8, b, "bob"), userObject(9, b, "bob")}
                                                   << QStringList{"7 http://a.example ann", "8 http://b.example bob"} << 1;
        QTest::newRow("merge keeps an id above 2^31") << false << QJsonArray{userObject(big, b, "bob")}
                                                   << QStringList{"7 http://a.example ann", "5000000000 http://b.example bob"} << 1;
        QTest::newRow("merge puts a smaller id first") << false << QJsonArray{userObject(3, b, "bob")}
                                                    << QStringList{"3 http://b.example bob", "7 http://a.example ann"} << 1;
        // An empty list that was sent is an instruction in replace mode: it clears the box. The
        // import still succeeds, with a count of 0.
        QTest::newRow("replace with an empty list empties the box") << true << QJsonArray{} << QStringList{} << 0;
        // The number 3 is not an account object. It is passed over without failing the import and
        // does not count.
        QTest::newRow("replace takes the received ones") << true << QJsonArray{userObject(9, b, "bob"), QJsonValue(3)}
                                                      << QStringList{"9 http://b.example bob"} << 1;
    }

    void mergesAndReplacesAccounts()
    {
        QFETCH(bool, replace);
        QFETCH(QJsonArray, received);
        QFETCH(QStringList, stored);
        QFETCH(int, count);
        SyncInstallation device;
        // The account goes into the box after the controller has loaded an empty one. The row
        // count below therefore also shows that the import brings the controller up to date, even
        // in the row where no account is added.
        device.addUser(7, QStringLiteral("http://a.example"), QStringLiteral("ann"));
        const SyncResult result = QCoro::waitFor(device.data().importSyncData(QJsonObject{{QStringLiteral("users"), received}}, replace));
        QVERIFY2(result.success, qPrintable(result.message));
        QCOMPARE(result.message, QStringLiteral("Sync completed successfully"));
        QCOMPARE(device.userKeys(), stored);
        QCOMPARE(result.accountsCount, count);
        QCOMPARE(device.users->users()->rowCount(), stored.size());
        // The list shown is what the box holds, in its order, as a fresh load would show it.
        QCOMPARE(device.users->users()->users(), device.usersBox().values());
    }

    // An imported account never takes the place of a local one that shares its id.
    void conflictingIdsGetFreshOnes()
    {
        SyncInstallation device;
        device.addUser(7, QStringLiteral("http://a.example"), QStringLiteral("ann"));
        // The first received id is taken by the local "ann", and the second is 0, which is not
        // used as an id. Both accounts are new by url and username, so both have to be stored
        // under other ids.
        const QJsonArray received{userObject(7, QStringLiteral("http://b.example"), QStringLiteral("bob")),
                                  userObject(0, QStringLiteral("http://c.example"), QStringLiteral("cid"))};
        const SyncResult result = QCoro::waitFor(device.data().importSyncData(QJsonObject{{QStringLiteral("users"), received}}, false));
        QCOMPARE(result.accountsCount, 2);
        const QList<User> users = device.usersBox().values();
        QCOMPARE(users.size(), 3);
        QCOMPARE(device.usersBox().get(7)->username, QStringLiteral("ann"));
        // Three accounts must give three different ids, all from 1 upwards. The exact new ids are
        // left open, so the way they are chosen can change without breaking the test.
        QSet<qint64> ids;
        for (const User &user : users) {
            QVERIFY(user.id >= 1);
            ids.insert(user.id);
        }
        QCOMPARE(ids.size(), 3);
    }

    void mergesAndReplacesFavorites_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("count");
        // The local text is "3,4". Of the received 1, 2 and 3 the last is known, so 1 and 2 go to
        // the end: "3,4,1,2", with a count of 2.
        QTest::newRow("merge appends the new ids") << false << "1,2,3" << "3,4,1,2" << 2;
        QTest::newRow("replace stores the text") << true << "1,2,3" << "1,2,3" << 3;
        // Replace mode stores the text as it came, without removing repeats, and the count is
        // taken from its items: "5,5" counts as 2.
        QTest::newRow("replace counts repeats") << true << "5,5" << "5,5" << 2;
        QTest::newRow("empty merge changes nothing") << false << "" << "3,4" << 0;
        // Unlike an empty account list, an empty favourites text does not clear the local one,
        // even in replace mode.
        QTest::newRow("empty replace changes nothing") << true << "" << "3,4" << 0;
    }

    void mergesAndReplacesFavorites()
    {
        QFETCH(bool, replace);
        QFETCH(QString, received);
        QFETCH(QString, stored);
        QFETCH(int, count);
        SyncInstallation device;
        device.stores.preferences.setString(QStringLiteral("xtream_favorites"), QStringLiteral("3,4"));
        // The second key has no local value, so it ends as "9" in both modes. It does not enter
        // the count: the rows with an empty xtream_favorites expect 0 although "9" is stored.
        const QJsonObject favorites{{QStringLiteral("xtream_favorites"), received}, {QStringLiteral("favorites"), QStringLiteral("9")}};
        const SyncResult result = QCoro::waitFor(device.data().importSyncData(QJsonObject{{QStringLiteral("favorites"), favorites}}, replace));
        QVERIFY(result.success);
        QCOMPARE(device.stores.preferences.getString(QStringLiteral("xtream_favorites")).value_or(QString()), stored);
        QCOMPARE(device.stores.preferences.getString(QStringLiteral("favorites")).value_or(QString()), QStringLiteral("9"));
        QCOMPARE(result.favoritesCount, count);
        // One reload per import, also in the rows where xtream_favorites stays as it was.
        QCOMPARE(device.favoriteReloads, 1);
    }

    void mergesAndReplacesCategories()
    {
        SyncInstallation device;
        // The repeated "1" is there on purpose: merging writes the joined list with repeats
        // removed, including those that were local before.
        device.hidden = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")};
        device.locked = {QStringLiteral("5")};
        // Ids may come as numbers or as text and are stored as text. 2 matches the local "2", and
        // 6000000000 must pass without being cut to 32 bits or written with an exponent.
        const QJsonObject received{{QStringLiteral("hidden_categories"), QJsonArray{2, QStringLiteral("3"), qint64(6000000000)}},
                                   {QStringLiteral("locked_categories"), QJsonArray{QStringLiteral("5")}}};
        SyncResult result = QCoro::waitFor(device.data().importSyncData(QJsonObject{{QStringLiteral("categories"), received}}, false));
        QCOMPARE(device.hidden, (QStringList{"1", "2", "3", "6000000000"}));
        QCOMPARE(device.locked, QStringList{"5"});
        // This is not the number of new ids, which would be 2, nor the five ids both lists now
        // hold together.
        QCOMPARE(result.categoriesCount, 4);

        // For categories an empty array in replace mode does clear the list, in contrast to the
        // empty favourites text.
        const QJsonObject empty{{QStringLiteral("hidden_categories"), QJsonArray{}}, {QStringLiteral("locked_categories"), QJsonArray{}}};
        result = QCoro::waitFor(device.data().importSyncData(QJsonObject{{QStringLiteral("categories"), empty}}, true));
        QVERIFY(device.hidden.isEmpty() && device.locked.isEmpty());
        QCOMPARE(result.categoriesCount, 0);
    }

    void watchEntriesAreReplacedInPlace()
    {
        SyncInstallation device;
        QCoro::waitFor(device.watchlist->upsertEntry(true, QStringLiteral("m1"), QStringLiteral("Old")));
        QCoro::waitFor(device.watchlist->upsertEntry(true, QStringLiteral("m2"), QStringLiteral("Other")));
        // One second is taken off so that the comparison below does not hang on two times that lie
        // very close together.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        // The first object names no kind and meets the local film "m1". Its addedAt from 2001 must
        // not be taken over, or the entry would look years old in the local list.
        const QJsonArray received{QJsonObject{{QStringLiteral("mediaId"), QStringLiteral("m1")}, {QStringLiteral("mediaName"), QStringLiteral("New")},
                                              {QStringLiteral("positionSeconds"), 90}, {QStringLiteral("addedAt"), QStringLiteral("2001-01-01T00:00:00.000")}},
                                  QJsonObject{{QStringLiteral("mediaId"), QStringLiteral("e3")}, {QStringLiteral("isMovie"), false}, {QStringLiteral("isEpisode"), true}}};
        SyncResult result = QCoro::waitFor(device.data().importSyncData(QJsonObject{{QStringLiteral("watchlist"), received}}, false));
        QCOMPARE(result.watchlistCount, 2);
        const QList<ResumeEntry> &entries = device.watchlist->entries();
        QCOMPARE(entries.size(), 3);
        // "m1" keeps place 0 with its new name and position, "m2" stays at 1 and the unknown "e3"
        // is added at the end.
        QCOMPARE(entries.at(0).mediaName, QStringLiteral("New"));
        QCOMPARE(entries.at(0).positionSeconds, 90);
        QVERIFY(entries.at(0).addedAt > before);
        QCOMPARE(entries.at(2).mediaId, QStringLiteral("e3"));
        QVERIFY(entries.at(2).isEpisode && !entries.at(2).isMovie);
        // The list was saved where the watchlist keeps it: a fresh controller reads it back.
        WatchlistController reread(device.stores.preferences, device.stores.storage);
        QCoro::waitFor(reread.load());
        QCOMPARE(reread.entries().size(), 3);

        // Sends "e3" alone in replace mode: both local films go, and one entry is left of three.
        result = QCoro::waitFor(device.data().importSyncData(QJsonObject{{QStringLiteral("watchlist"), QJsonArray{received.at(1)}}}, true));
        QCOMPARE(device.watchlist->entries().size(), 1);
    }

    // A server numbers its series apart from its films and episodes: only an entry of the same kind
    // and id is merged into a local one.
    void mergesWatchEntriesByKindAndId_data()
    {
        // The local list is the film 5 followed by the series 7. expected is the whole list in
        // order, so it also shows that merged entries stay in place and new ones go to the end.
        QTest::addColumn<QJsonArray>("received");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a series beside a film of one id")
            << QJsonArray{watchObject("5", "Show 5", false, false)}
            << QStringList{"movie 5 Film", "series 7 Show", "series 5 Show 5"};
        QTest::newRow("an episode beside a film of one id")
            << QJsonArray{watchObject("5", "Episode 5", false, true)}
            << QStringList{"movie 5 Film", "series 7 Show", "episode 5 Episode 5"};
        QTest::newRow("a film beside a series of one id")
            << QJsonArray{watchObject("7", "Film 7", true, false)}
            << QStringList{"movie 5 Film", "series 7 Show", "movie 7 Film 7"};
        QTest::newRow("a film merges into the film")
            << QJsonArray{watchObject("5", "Film again", true, false)} << QStringList{"movie 5 Film again", "series 7 Show"};
        // isEpisode is not sent here. isMovie false by itself is enough to make the entry a
        // series, so it meets the local series 7.
        QTest::newRow("a series merges into the series")
            << QJsonArray{watchObject("7", "Show again", false)} << QStringList{"movie 5 Film", "series 7 Show again"};
        // An entry without flags is taken as a film. With id 5 it therefore replaces the local
        // film, and with id 7, in the next row, it becomes a new film next to the series.
        QTest::newRow("an older peer's entry without kind merges into the film")
            << QJsonArray{watchObject("5", "Older peer")} << QStringList{"movie 5 Older peer", "series 7 Show"};
        QTest::newRow("an older peer's entry without kind stays beside the series")
            << QJsonArray{watchObject("7", "Older peer")} << QStringList{"movie 5 Film", "series 7 Show", "movie 7 Older peer"};
        // The second episode 8 overwrites the first in its place, so "Second" stands before the
        // film. The film shares the id but not the kind and gets its own entry.
        QTest::newRow("received ones of one kind and id give one entry, of one id and two kinds two")
            << QJsonArray{watchObject("8", "First", false, true), watchObject("8", "Second", false, true), watchObject("8", "Film 8")}
            << QStringList{"movie 5 Film", "series 7 Show", "episode 8 Second", "movie 8 Film 8"};
    }

    void mergesWatchEntriesByKindAndId()
    {
        QFETCH(QJsonArray, received);
        QFETCH(QStringList, expected);
        SyncInstallation device;
        // The position of 300 seconds is a marker: a film that was wrongly replaced by a series or
        // an episode with id 5 would lose it.
        QCoro::waitFor(device.watchlist->upsertEntry(true, QStringLiteral("5"), QStringLiteral("Film"), {.positionSeconds = 300}));
        QCoro::waitFor(device.watchlist->upsertEntry(false, QStringLiteral("7"), QStringLiteral("Show")));
        const SyncResult result = QCoro::waitFor(device.data().importSyncData(QJsonObject{{QStringLiteral("watchlist"), received}}, false));
        QVERIFY2(result.success, qPrintable(result.message));
        // The count is that of the entries received, not of those that result: the row with three
        // objects of id 8 expects 3, although two entries come out of it.
        QCOMPARE(result.watchlistCount, received.size());
        QCOMPARE(described(device.watchlist->entries()), expected);
        // A local film that nothing of its kind replaced keeps its position.
        if (expected.contains(QStringLiteral("movie 5 Film")))
            QCOMPARE(device.watchlist->savedPositionSeconds(WatchKind::movie, QStringLiteral("5")), 300);
        // A second controller on the same stores shows that the merged list, with its kinds and
        // its order, was saved and not just changed in memory.
        WatchlistController reread(device.stores.preferences, device.stores.storage);
        QCoro::waitFor(reread.load());
        QCOMPARE(described(reread.entries()), expected);
    }

    // A write that fails ends the import as a failure, with the store's reason, and the local values
    // stay as they were: those in memory as well as those in the file.
    void aFailedWriteFailsTheImportAndKeepsTheLocalData_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("replaceMode");
        QTest::addColumn<QString>("reason");
        // One entry would overwrite the local film 5 and the other would be added, so a failed
        // save has to leave both the old entry and the length of the list alone.
        const QJsonObject entries{{QStringLiteral("watchlist"), QJsonArray{watchObject("5", "Received", true), watchObject("9", "New")}}};
        QTest::newRow("watch entries, merge") << entries << false << "the watch entries could not be saved: ";
        QTest::newRow("watch entries, replace") << entries << true << "the watch entries could not be saved: ";
        QTest::newRow("favourites") << QJsonObject{{QStringLiteral("favorites"), QJsonObject{{QStringLiteral("xtream_favorites"), QStringLiteral("8")}}}}
                                    << false << "\"xtream_favorites\" could not be saved: ";
        QTest::newRow("settings") << QJsonObject{{QStringLiteral("settings"), QJsonObject{{QStringLiteral("ui_scale"), 1.2}}}} << false
                                  << "\"ui_scale\" could not be saved: ";
        QTest::newRow("radio") << QJsonObject{{QStringLiteral("radio"), QJsonObject{{QStringLiteral("custom_stations"), QStringLiteral("[2]")}}}}
                               << false << "\"custom_radio_stations\" could not be saved: ";
        // An empty section in replace mode asks for the local value to be removed. Removing has to
        // write the file too, so it fails in the same way and must be reported, not skipped.
        QTest::newRow("radio, replace removing") << QJsonObject{{QStringLiteral("radio"), QJsonObject{}}} << true
                                                 << "\"custom_radio_stations\" could not be saved: ";
        QTest::newRow("API keys, replace removing") << QJsonObject{{QStringLiteral("api_keys"), QJsonObject{}}} << true
                                                    << "\"gemini_api_key\" could not be saved: ";
    }

    void aFailedWriteFailsTheImportAndKeepsTheLocalData()
    {
        QFETCH(QJsonObject, data);
        QFETCH(bool, replaceMode);
        QFETCH(QString, reason);
        SyncInstallation device;
        Preferences &prefs = device.stores.preferences;
        // Each section in the table has a local value here. Without one, "kept as it was" could
        // not be told from "was never there", and a removal would have nothing to remove.
        QVERIFY(prefs.setString(QStringLiteral("xtream_favorites"), QStringLiteral("3,4")));
        QVERIFY(prefs.setDouble(QStringLiteral("ui_scale"), 0.9));
        QVERIFY(prefs.setString(QStringLiteral("custom_radio_stations"), QStringLiteral("[1]")));
        QVERIFY(prefs.setString(QStringLiteral("gemini_api_key"), QStringLiteral("g-old")));
        QCoro::waitFor(device.watchlist->upsertEntry(true, QStringLiteral("5"), QStringLiteral("Film"), {.positionSeconds = 300}));
        QCoro::waitFor(device.watchlist->upsertEntry(false, QStringLiteral("7"), QStringLiteral("Show")));
        // A copy, not a reference: it has to hold the list as it was before the import for the
        // comparisons below.
        const QList<ResumeEntry> entries = device.watchlist->entries();
        const QString file = prefs.filePath();
        // The preferences have settled, as in a running program: none of them reads the file anew.
        QCoreApplication::sendPostedEvents();
        // Declared outside the block so that it outlives the blocking. The folder is back in place
        // when the block ends, before the file is read again.
        SyncResult result;
        {
            const BlockedFolder blocked(device.stores.dir.path());
            QVERIFY(blocked.made);
            result = QCoro::waitFor(device.data().importSyncData(data, replaceMode));
            // Compared while the folder is still blocked, so the list seen is the one in memory
            // after the failed save.
            QCOMPARE(device.watchlist->entries(), entries);
        }
        QVERIFY(!result.success);
        // The message is built from three parts: the general "Sync error: ", the section or key
        // that failed, and at the end the store's own reason.
        QVERIFY2(result.message.startsWith(QStringLiteral("Sync error: ") + reason), qPrintable(result.message));
        QVERIFY2(result.message.endsWith(QStringLiteral("the preferences file could not be written")), qPrintable(result.message));
        // A failed section reports neither a count nor its synced flag, so the result does not
        // claim data that was not saved.
        QCOMPARE(result.watchlistCount, 0);
        QVERIFY(!result.settingsSynced && !result.radioSynced && !result.apiKeysSynced);

        // Opens the file anew instead of asking the device's own preferences, which could still
        // answer from memory. The watch entries are in this file too, as text under vod_watchlist,
        // and are decoded before they are compared.
        const Preferences written(file);
        QCOMPARE(written.getString(QStringLiteral("xtream_favorites")), std::optional(QStringLiteral("3,4")));
        QCOMPARE(written.getDouble(QStringLiteral("ui_scale")), std::optional(0.9));
        QCOMPARE(written.getString(QStringLiteral("custom_radio_stations")), std::optional(QStringLiteral("[1]")));
        QCOMPARE(written.getString(QStringLiteral("gemini_api_key")), std::optional(QStringLiteral("g-old")));
        QCOMPARE(described(decodeResumeEntries(written.getString(QStringLiteral("vod_watchlist")).value_or(QString())).entries),
                 described(entries));
    }

    void checksTheVersion_data()
    {
        QTest::addColumn<QJsonValue>("version");
        QTest::addColumn<QString>("message");
        // Another major version is refused, and the message names it. "1.4.2" passes because the
        // major number is 1, and data without a version passes as well.
        QTest::newRow("2.0.0") << QJsonValue(QStringLiteral("2.0.0")) << "Incompatible Zelto Connect data version (2.0.0)";
        QTest::newRow("1.4.2") << QJsonValue(QStringLiteral("1.4.2")) << "Sync completed successfully";
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "Sync completed successfully";
    }

    void checksTheVersion()
    {
        QFETCH(QJsonValue, version);
        QFETCH(QString, message);
        SyncInstallation device;
        QJsonObject data{{QStringLiteral("favorites"), QJsonObject{{QStringLiteral("xtream_favorites"), QStringLiteral("1")}}}};
        if (!version.isUndefined())
            data.insert(QStringLiteral("version"), version);
        const SyncResult result = QCoro::waitFor(device.data().importSyncData(data, true));
        QCOMPARE(result.message, message);
        // The favourites key did not exist before, so its presence tells whether anything was
        // applied: a refused version must be noticed before the first section is written.
        QCOMPARE(device.stores.preferences.contains(QStringLiteral("xtream_favorites")), result.success);
    }

    // Sections before a bad one stay applied; the import as a whole is a failure.
    void aBadSettingFailsAfterTheEarlierSections()
    {
        SyncInstallation device;
        // QJsonObject sorts its keys, so the order written here does not matter; the import
        // follows its own order. "ui_scale" is a text where a number is needed, while "fr" next to
        // it is acceptable, and that shows whether the settings are checked before the first of
        // them is written.
        const QJsonObject data{{QStringLiteral("users"), QJsonArray{userObject(3, QStringLiteral("http://z.example"), QStringLiteral("zed"))}},
                               {QStringLiteral("favorites"), QJsonObject{{QStringLiteral("xtream_favorites"), QStringLiteral("8")}}},
                               {QStringLiteral("settings"), QJsonObject{{QStringLiteral("language"), QStringLiteral("fr")}, {QStringLiteral("ui_scale"), QStringLiteral("big")}}},
                               {QStringLiteral("radio"), QJsonObject{{QStringLiteral("custom_stations"), QStringLiteral("[2]")}}}};
        const SyncResult result = QCoro::waitFor(device.data().importSyncData(data, false));
        QVERIFY(!result.success);
        QVERIFY2(result.message.startsWith(QStringLiteral("Sync error: ")), qPrintable(result.message));
        // The account is in the box, yet the count is 0: a failed import does not report what its
        // earlier sections did.
        QCOMPARE(result.accountsCount, 0);
        QCOMPARE(device.usersBox().values().size(), 1);
        QCOMPARE(device.stores.preferences.getString(QStringLiteral("xtream_favorites")).value_or(QString()), QStringLiteral("8"));
        // The radio section was fine but comes after the settings in the import, so it was not
        // reached.
        QVERIFY(!device.stores.preferences.contains(QStringLiteral("custom_radio_stations")));
        // No value of the bad section was written.
        QCOMPARE(QCoro::waitFor(device.stores.storage.readAppLanguage()).value_or(QString()), QString());
    }

    // A peer's settings are held to what this installation offers; the local value stays otherwise.
    void clampsSettingsFromAPeer_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<QVariant>("stored");
        // Numbers out of range are moved to the nearest limit: 1e300 becomes 1.5 and -2 becomes
        // 0.6. For subtitle_size the limits seen below are 16 and 72.
        QTest::newRow("ui_scale far above") << "ui_scale" << QJsonValue(1e300) << QVariant(1.5);
        QTest::newRow("ui_scale below") << "ui_scale" << QJsonValue(-2) << QVariant(0.6);
        QTest::newRow("ui_scale offered") << "ui_scale" << QJsonValue(1.2) << QVariant(1.2);
        QTest::newRow("subtitle_size above") << "subtitle_size" << QJsonValue(1e9) << QVariant(72.0);
        QTest::newRow("subtitle_size below") << "subtitle_size" << QJsonValue(0) << QVariant(16.0);
        // A line break would let the text run on into a second header line of a request. The value
        // is dropped as a whole, not shortened to "VLC", and the local "mine" stays.
        QTest::newRow("user_agent with CR LF") << "user_agent" << QJsonValue(QStringLiteral("VLC\r\nX-Injected: 1")) << QVariant(QStringLiteral("mine"));
        QTest::newRow("user_agent plain") << "user_agent" << QJsonValue(QStringLiteral("VLC/3.0.20")) << QVariant(QStringLiteral("VLC/3.0.20"));
        // A language has no nearest value, so one that is not offered leaves the local "ar" in
        // place. The same goes for "nl", although it is well formed.
        QTest::newRow("language not offered") << "language" << QJsonValue(QStringLiteral("../de")) << QVariant(QStringLiteral("ar"));
        QTest::newRow("language offered") << "language" << QJsonValue(QStringLiteral("de")) << QVariant(QStringLiteral("de"));
        QTest::newRow("language without a table") << "language" << QJsonValue(QStringLiteral("nl")) << QVariant(QStringLiteral("ar"));
    }

    void clampsSettingsFromAPeer()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, sent);
        QFETCH(QVariant, stored);
        SyncInstallation device;
        device.stores.preferences.setString(QStringLiteral("user_agent"), QStringLiteral("mine"));
        QCoro::waitFor(device.stores.storage.saveAppLanguage(QStringLiteral("ar")));
        const QJsonObject data{{QStringLiteral("settings"), QJsonObject{{key, sent}}}};
        const SyncResult result = QCoro::waitFor(device.data().importSyncData(data, false));
        // A value that is limited or dropped does not fail the import, in contrast to a value of
        // the wrong type, which does.
        QVERIFY2(result.success && result.settingsSynced, qPrintable(result.message));
        // The language is kept in the secure storage and not in the preferences, so it needs its
        // own read. For the rest, the type of the expected value picks the matching getter.
        if (key == QLatin1String("language"))
            QCOMPARE(QCoro::waitFor(device.stores.storage.readAppLanguage()).value_or(QString()), stored.toString());
        else if (stored.typeId() == QMetaType::Double)
            QCOMPARE(device.stores.preferences.getDouble(key).value_or(0), stored.toDouble());
        else
            QCOMPARE(device.stores.preferences.getString(key).value_or(QString()), stored.toString());
    }

    // The subtitles key after an import: a text replaces it, a key the sender lacks is removed only
    // in replace mode, and a key of another type fails the import with the local key kept.
    void importsApiKeys_data()
    {
        QTest::addColumn<bool>("replaceMode");
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("stored");
        // Undefined stands for "leave the key out of the object". It differs from QJsonValue(),
        // which is a null that is really sent; in replace mode both remove the local key.
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("replace, a text") << true << QJsonValue(QStringLiteral("os-new")) << true << "os-new";
        QTest::newRow("replace, none sent") << true << absent << true << "";
        QTest::newRow("replace, null") << true << QJsonValue() << true << "";
        // A number is not turned into text, and not treated as missing either, since that would
        // delete the local key in replace mode. The import fails before the key is touched.
        QTest::newRow("replace, a number") << true << QJsonValue(42) << false << "mine";
        QTest::newRow("replace, a list") << true << QJsonValue(QJsonArray{QStringLiteral("k")}) << false << "mine";
        QTest::newRow("merge, a text") << false << QJsonValue(QStringLiteral("os-new")) << true << "os-new";
        QTest::newRow("merge, none sent") << false << absent << true << "mine";
        // An empty text does not wipe the local key when merging, just like a key that was not
        // sent.
        QTest::newRow("merge, empty text") << false << QJsonValue(QString()) << true << "mine";
        QTest::newRow("merge, a boolean") << false << QJsonValue(true) << false << "mine";
    }

    void importsApiKeys()
    {
        QFETCH(bool, replaceMode);
        QFETCH(QJsonValue, sent);
        QFETCH(bool, success);
        QFETCH(QString, stored);
        SyncInstallation target;
        QCoro::waitFor(target.stores.storage.write(QStringLiteral("opensubtitles_api_key"), QStringLiteral("mine")));
        // A valid second key goes along in all rows, so the section is not empty even when the
        // subtitles key is left out. The sent name is opensubtitles_key, the stored one
        // opensubtitles_api_key.
        QJsonObject keys{{QStringLiteral("gemini_api_key"), QStringLiteral("g-key")}};
        if (!sent.isUndefined())
            keys.insert(QStringLiteral("opensubtitles_key"), sent);
        const SyncResult result =
            QCoro::waitFor(target.data().importSyncData(QJsonObject{{QStringLiteral("api_keys"), keys}}, replaceMode));
        QCOMPARE(result.success, success);
        QCOMPARE(result.apiKeysSynced, success);
        QCOMPARE(QCoro::waitFor(target.stores.storage.read(QStringLiteral("opensubtitles_api_key"))).value_or(QString()), stored);
    }

    // Takes data from one installation to another: what the source packs is imported unchanged by
    // the target, so both sides have to agree on names, types and units.
    void appliesSettingsKeysAndRadio()
    {
        SyncInstallation source;
        // These values differ from the defaults 38, true and "en". If a setting got lost on the
        // way, the target would show the default and the test would notice.
        source.stores.preferences.setDouble(QStringLiteral("subtitle_size"), 44);
        source.stores.preferences.setBool(QStringLiteral("auto_play_next"), false);
        source.stores.preferences.setString(QStringLiteral("favorite_radio_stations"), QStringLiteral("[\"x\"]"));
        QCoro::waitFor(source.stores.storage.saveAppLanguage(QStringLiteral("ar")));
        QCoro::waitFor(source.stores.storage.write(QStringLiteral("opensubtitles_api_key"), QStringLiteral("os-key")));
        SyncOptions withoutRadio;
        withoutRadio.syncRadio = false;
        const QJsonObject packed = QCoro::waitFor(source.data().packSyncData(withoutRadio));
        QVERIFY(!packed.contains(QLatin1String("radio")));

        SyncInstallation target;
        // Both local values are missing from the packed data, but for different reasons: the radio
        // section was left out, while the API keys section was sent without a Gemini key. The
        // first must be kept, the second removed.
        target.stores.preferences.setString(QStringLiteral("favorite_radio_stations"), QStringLiteral("[\"mine\"]"));
        QCoro::waitFor(target.stores.storage.write(QStringLiteral("gemini_api_key"), QStringLiteral("mine")));
        // The mode comes from this argument. The packed options still say replaceMode false, their
        // default, and the removal of the Gemini key below shows that they do not decide.
        const SyncResult result = QCoro::waitFor(target.data().importSyncData(packed, true));
        QVERIFY2(result.success, qPrintable(result.message));
        QVERIFY(result.settingsSynced && result.apiKeysSynced && !result.radioSynced);
        QCOMPARE(target.settingsReloads, 1);
        QCOMPARE(QCoro::waitFor(target.stores.storage.readAppLanguage()).value_or(QString()), QStringLiteral("ar"));
        QCOMPARE(target.stores.preferences.getDouble(QStringLiteral("subtitle_size")).value_or(0), 44.0);
        QCOMPARE(target.stores.preferences.getBool(QStringLiteral("auto_play_next")), std::optional(false));
        // The source had no colour set, so it packed the default, opaque white, and the target
        // stores that as a value of its own.
        QCOMPARE(target.stores.preferences.getInt(QStringLiteral("subtitleColor")).value_or(0), 0xFFFFFFFF);
        QCOMPARE(QCoro::waitFor(target.stores.storage.read(QStringLiteral("opensubtitles_api_key"))).value_or(QString()), QStringLiteral("os-key"));
        // Replace mode removes a key the sender does not have; the radio texts were not sent and stay.
        QCOMPARE(QCoro::waitFor(target.stores.storage.read(QStringLiteral("gemini_api_key"))), std::nullopt);
        QCOMPARE(target.stores.preferences.getString(QStringLiteral("favorite_radio_stations")).value_or(QString()), QStringLiteral("[\"mine\"]"));
    }
};

// Starts the tests with a QCoreApplication, which supplies the event loop that waitFor() and the
// timers need, without a display. The moc output is included below because the class with Q_OBJECT
// is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSyncData)
#include "test_sync_data.moc"

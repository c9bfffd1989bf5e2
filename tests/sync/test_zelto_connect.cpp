/*
 * Runs real sync servers and clients on loopback and checks what passes between them. Two paths
 * lead to a server: the client methods of a second installation, which give sync results and
 * messages, and raw HTTP requests, whose status, head and body are checked byte for byte. Each
 * test builds its own installations, starts the target before anything asks for its address or
 * port, and then steers it through its fields: the PIN, whether and when that PIN can be read, and
 * the clock. Sixty-second blocks are therefore tested without waiting. The last tests put the
 * controller on top of the service and follow its stages and scan signals.
 */
#include "sync/sync_envelope.h"
#include "sync/sync_http_client.h"
#include "sync/zelto_connect_controller.h"
#include "sync_installation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {
using namespace std::chrono_literals;

// An HTTP answer cut into its parts, the head without the blank line that ends it. Status 0 stands
// for no answer: the head never came in whole, or the wait for it ran out.
struct RawAnswer
{
    int status{0};
    QByteArray head;
    QByteArray body;
};

// A hostile client, from any loopback address: its bytes go out at once, whatever comes back is kept.
struct Peer
{
    QTcpSocket socket;
    QByteArray received;
    bool closed{false};

    // Signals are connected before the connection starts, so no early answer or error is missed.
    // The request is written while the socket is still connecting; Qt buffers it and sends it once
    // connected. An empty request leaves a connection that says nothing.
    Peer(int port, const QByteArray &request, const QHostAddress &from = QHostAddress(QHostAddress::LocalHost))
    {
        // The handlers keep a pointer to this peer, so a peer must stay where it was built; lists
        // of peers hold them by unique_ptr for that reason.
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] { received += socket.readAll(); });
        // Takes the last bytes before the peer counts as closed, since whoever waits for the close
        // reads the answer straight after. It may run twice for one connection, on the error and
        // on the disconnect; the second run adds nothing.
        const auto finish = [this] {
            received += socket.readAll();
            closed = true;
        };
        QObject::connect(&socket, &QTcpSocket::disconnected, &socket, finish);
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, finish);
        socket.bind(from);
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        socket.write(request);
    }

    // The socket tells of its close while it goes; this peer's fields are gone by then.
    ~Peer() { QObject::disconnect(&socket, nullptr, nullptr, nullptr); }

    // Parses what has arrived so far and changes nothing, so it can be called again while bytes
    // still come in.
    RawAnswer answer() const
    {
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return {};
        RawAnswer answer{0, received.left(end), received.mid(end + 4)};
        // "HTTP/1.1 401 Unauthorized" split at spaces has "401" at index 1. A status line without
        // a second word gives 0, because value() returns an empty array beyond the end.
        answer.status = answer.head.split(' ').value(1).toInt();
        return answer;
    }

    /** @brief The whole answer is in, though the server may still be reading what was sent. */
    bool answered() const
    {
        const RawAnswer got = answer();
        // Lower case serves the search alone; it keeps the length, so the index also fits the
        // original head. The name with its colon and space is 16 bytes long, hence the 16 below.
        // An answer without this header is never complete here, and the caller has to wait for the
        // close.
        const qsizetype at = got.head.toLower().indexOf("content-length: ");
        return at >= 0 && got.body.size() >= got.head.mid(at + 16).split('\r').value(0).toLongLong();
    }
};

// Sends one request on its own connection and waits up to 10 s for a full answer or a close. The
// wait keeps the event loop running, which the socket signals need. A timeout and a close without
// an answer both give status 0.
RawAnswer rawRequest(int port, const QByteArray &request, const QHostAddress &from = QHostAddress(QHostAddress::LocalHost))
{
    Peer peer(port, request, from);
    if (!QTest::qWaitFor([&] { return peer.closed || peer.answered(); }, 10000))
        return {};
    return peer.answer();
}

qsizetype closedPeers(const std::vector<std::unique_ptr<Peer>> &peers)
{
    return std::count_if(peers.cbegin(), peers.cend(), [](const std::unique_ptr<Peer> &peer) { return peer->closed; });
}

// The path comes without its leading slash, and every extra header must bring its own line end. An
// empty body still announces a length of 0.
QByteArray post(const QString &path, const QByteArray &extraHeaders, const QByteArray &body)
{
    return "POST /" + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "Content-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The PIN here encrypts the payload and is independent of the one in the request header, so a test
// can make the two differ.
QByteArray envelopeBody(const QJsonObject &data, const QString &pin)
{
    return QJsonDocument(encryptSyncPayload(data, pin)).toJson(QJsonDocument::Compact);
}
} // namespace

// Two installations on 127.0.0.1, each with its own data folder and keychain entry, and a
// hostile client that speaks raw HTTP to the sync server.
class TestZeltoConnect : public QObject
{
    Q_OBJECT

    static void start(SyncInstallation &device)
    {
        const Result<int> port = device.service->startServer();
        QVERIFY2(port, qPrintable(port.error()));
    }

private Q_SLOTS:
    // Test mode moves the standard paths away from the user's real folders, so it has to be set
    // before the first installation is built.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A plain pull merges: the account already here stays and the target's is added. The push that
    // follows uses replace mode, after which both sides hold the same two accounts.
    void pullsAndPushesBetweenTwoInstallations()
    {
        SyncInstallation target;
        target.appPin = QStringLiteral("4711");
        target.addUser(1, QStringLiteral("http://target.example"), QStringLiteral("tara"));
        target.stores.preferences.setString(QStringLiteral("xtream_favorites"), QStringLiteral("11,12"));
        start(target);
        SyncInstallation here;
        here.addUser(2, QStringLiteral("http://here.example"), QStringLiteral("hugo"));

        // The spaces around the PIN are deliberate: typed with them, it must still match 4711.
        const SyncResult pulled = QCoro::waitFor(here.service->pullFromTarget(target.address(), QStringLiteral(" 4711 "), SyncOptions{}, 0));
        QVERIFY2(pulled.success, qPrintable(pulled.message));
        QCOMPARE(pulled.accountsCount, 1);
        // The preference "11,12" counts as two favorites, one for each entry and not one for the
        // key.
        QCOMPARE(pulled.favoritesCount, 2);
        QCOMPARE(here.userKeys(), (QStringList{"1 http://target.example tara", "2 http://here.example hugo"}));

        SyncOptions replace;
        replace.replaceMode = true;
        const SyncResult pushed = QCoro::waitFor(here.service->pushToTarget(target.address(), QStringLiteral("4711"), replace, 0));
        QVERIFY2(pushed.success, qPrintable(pushed.message));
        QCOMPARE(pushed.accountsCount, 2);
        QCOMPARE(target.userKeys(), here.userKeys());
        // The target's user model must show the pushed accounts too, not just its stored keys.
        QCOMPARE(target.users->users()->rowCount(), 2);

        // With the PIN unreadable the target accepts nothing, and is no fault of the client.
        target.pinReadable = false;
        const SyncResult refused = QCoro::waitFor(here.service->pullFromTarget(target.address(), QStringLiteral("4711"), SyncOptions{}, 0));
        QCOMPARE(refused.message, QStringLiteral("Invalid Target Device PIN"));
    }

    void blocksAfterFiveWrongPinsForSixtySeconds()
    {
        SyncInstallation target;
        start(target);
        SyncInstallation here;
        const auto push = [&](const QString &pin) {
            return QCoro::waitFor(here.service->pushToTarget(target.address(), pin, SyncOptions{}, 0)).message;
        };
        // A correct PIN clears the count: four, one right, four do not block.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(push(QStringLiteral("0000")), QStringLiteral("Invalid Target Device PIN"));
        // A successful check between the two groups of four resets the count. Without the reset,
        // the first wrong PIN of the second group would be the fifth and the next one would meet
        // the block.
        QVERIFY(QCoro::waitFor(here.service->verifyTargetPin(target.address(), QStringLiteral("1234"), 0)));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(push(QStringLiteral("0000")), QStringLiteral("Invalid Target Device PIN"));
        // The fifth wrong PIN in a row is still answered as a wrong PIN. The block shows from the
        // next request on, even when that one carries the right PIN.
        QCOMPARE(push(QStringLiteral("0000")), QStringLiteral("Invalid Target Device PIN"));
        QCOMPARE(push(QStringLiteral("1234")), QStringLiteral("Target device blocked this IP for 60 seconds (Too many attempts)"));
        // The block also covers the device info, which otherwise needs no PIN. OPTIONS is still
        // answered for the blocked address.
        QVERIFY(!QCoro::waitFor(here.service->fetchDeviceInfo(target.address(), 0)));
        QCOMPARE(rawRequest(target.service->boundPort(), "OPTIONS / HTTP/1.1\r\nHost: x\r\n\r\n").status, 200);

        // The target's clock is moved instead of waiting: at 59 s the block holds, and at 59 + 2 =
        // 61 s it is over.
        target.now = target.now.addSecs(59);
        QCOMPARE(push(QStringLiteral("1234")), QStringLiteral("Target device blocked this IP for 60 seconds (Too many attempts)"));
        target.now = target.now.addSecs(2);
        QCOMPARE(push(QStringLiteral("1234")), QStringLiteral("Sync completed successfully"));
        // The count starts again at 0.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(push(QStringLiteral("0000")), QStringLiteral("Invalid Target Device PIN"));
        QVERIFY(!target.service->isBlocked(QStringLiteral("127.0.0.1")));
    }

    // Refused before its body is read, a large push still gets its answer rather than a reset.
    void aLargePushWithAWrongPinIsToldSo()
    {
        SyncInstallation target;
        start(target);
        SyncInstallation here;
        // 1 << 20 is 1,048,576 characters, which makes the payload over a megabyte before it is
        // encrypted.
        here.stores.preferences.setString(QStringLiteral("custom_radio_stations"), QString(1 << 20, QLatin1Char('r')));
        const SyncResult pushed = QCoro::waitFor(here.service->pushToTarget(target.address(), QStringLiteral("0000"), SyncOptions{}, 0));
        QCOMPARE(pushed.message, QStringLiteral("Invalid Target Device PIN"));
    }

    // Each row is a request sent as it stands, with the status and body it must get. An empty body
    // column means the body is not compared.
    void refusesTheHostileClient_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray pin = "X-Device-Pin: 1234\r\n";
        const QJsonObject data{{QStringLiteral("users"), QJsonArray{}}};
        QJsonObject badPadding = encryptSyncPayload(data, QStringLiteral("1234"));
        // 32 arbitrary bytes in valid Base64 replace the ciphertext while the other envelope
        // fields stay as encryption made them, so the Base64 itself is well formed.
        badPadding.insert(QStringLiteral("ciphertext"), QString::fromLatin1(QByteArray(32, 'x').toBase64()));
        const QByteArray push = "POST /api/zelto_connect/push HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        const QByteArray unauthorized = R"({"error":"Invalid or missing PIN","status":"unauthorized"})";
        // The answer comes before the 30 MB announced are sent.
        QTest::newRow("wrong PIN, answered before the body")
            << QByteArray(push + "X-Device-Pin: 0000\r\nContent-Length: 30000000\r\n\r\n") << 401 << unauthorized;
        QTest::newRow("no PIN, answered before the body") << QByteArray(push + "Content-Length: 30000000\r\n\r\n") << 401 << unauthorized;
        // This path may take its PIN from the body, but a body of this size is not waited for: the
        // request is answered as one with a wrong PIN.
        QTest::newRow("PIN in a body too large to be read")
            << QByteArray("POST /api/zelto_connect/verify_pin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 30000000\r\n\r\n") << 401
            << QByteArray(R"({"error":"Invalid PIN","status":"unauthorized"})");
        // Unencrypted and over 300,000 bytes long. The integrity error shows that the body got
        // past the PIN and size checks and was read to its end before being rejected as no
        // envelope.
        QJsonObject padded = data;
        padded.insert(QStringLiteral("padding"), QString(300000, QLatin1Char('x')));
        QTest::newRow("right PIN, a body above the read buffer read whole")
            << post(QStringLiteral("api/zelto_connect/push"), pin, QJsonDocument(padded).toJson()) << 500
            << QByteArray(R"j({"error":"Payload integrity check failed (Tampered or corrupt data)"})j");
        QTest::newRow("oversized body, refused before it is read")
            << QByteArray("POST /api/zelto_connect/push HTTP/1.1\r\nHost: 127.0.0.1\r\n" + pin + "Content-Length: 40000000\r\n\r\n")
            << 413 << QByteArray();
        // No PIN is sent, yet 411 is expected and not 401: the missing length is judged before the
        // PIN.
        QTest::newRow("chunked body") << QByteArray("POST /api/zelto_connect/push HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                                      << 411 << QByteArray();
        // The PIN is right, so the origin alone causes the refusal.
        QTest::newRow("foreign origin with the right PIN")
            << post(QStringLiteral("api/zelto_connect/pull"), pin + "Origin: http://evil.example\r\n", "{}") << 403 << QByteArray();
        QTest::newRow("foreign origin asking OPTIONS")
            << QByteArray("OPTIONS /api/zelto_connect/pull HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://evil.example\r\n\r\n") << 403 << QByteArray();
        // Bad padding, a plain map and an envelope of another PIN must all get the same answer,
        // which leaves the client unable to tell which check failed.
        QTest::newRow("bad padding with the right PIN")
            << post(QStringLiteral("api/zelto_connect/push"), pin, QJsonDocument(badPadding).toJson()) << 500
            << QByteArray(R"j({"error":"Payload integrity check failed (Tampered or corrupt data)"})j");
        QTest::newRow("plain data map with the right PIN")
            << post(QStringLiteral("api/zelto_connect/push"), pin, QJsonDocument(data).toJson()) << 500
            << QByteArray(R"j({"error":"Payload integrity check failed (Tampered or corrupt data)"})j");
        QTest::newRow("envelope of another PIN")
            << post(QStringLiteral("api/zelto_connect/push"), pin, envelopeBody(data, QStringLiteral("9999"))) << 500
            << QByteArray(R"j({"error":"Payload integrity check failed (Tampered or corrupt data)"})j");
        // The PIN is right in this row and the next, so 404 comes from the method: pull is not
        // served by GET, nor info by POST.
        QTest::newRow("pull by GET") << QByteArray("GET /api/zelto_connect/pull HTTP/1.1\r\nHost: 127.0.0.1\r\n" + pin + "\r\n") << 404
                                     << QByteArray("Not Found");
        QTest::newRow("info by POST") << post(QStringLiteral("api/zelto_connect/info"), pin, {}) << 404 << QByteArray("Not Found");
        QTest::newRow("pull without a PIN") << post(QStringLiteral("api/zelto_connect/pull"), {}, {}) << 401
                                            << QByteArray(R"({"error":"Invalid or missing PIN","status":"unauthorized"})");
        QTest::newRow("not HTTP") << QByteArray("HELLO\r\n\r\n") << 400 << QByteArray("Bad Request");
    }

    // Runs once per row with a new target, so no count of wrong PINs carries over from one row to
    // the next.
    void refusesTheHostileClient()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SyncInstallation target;
        target.addUser(1, QStringLiteral("http://target.example"), QStringLiteral("tara"));
        start(target);
        const RawAnswer answer = rawRequest(target.service->boundPort(), request);
        QCOMPARE(answer.status, status);
        if (!body.isEmpty())
            QCOMPARE(answer.body, body);
        // No answer may carry a header that lets a web page of another origin read it.
        QVERIFY2(!answer.head.toLower().contains("access-control"), answer.head.constData());
        // The one account from the start is still there: a refused push has changed nothing.
        QCOMPARE(target.usersBox().values().size(), 1);
    }

    // Guesses from each address in turn, all sent at once while the keychain takes its time: only
    // the allowed number is judged, the others are refused unseen, the right PIN among them.
    void limitsPinGuesses_data()
    {
        QTest::addColumn<int>("addresses");
        QTest::addColumn<int>("guessesEach");
        QTest::addColumn<int>("judged");
        QTest::newRow("a burst of 20 from one address") << 1 << 20 << 5;
        // 40 x 5 = 200 guesses, with no address above its own five, yet 10 are judged and 190
        // refused. A second limit therefore counts across addresses.
        QTest::newRow("5 each from 40 addresses") << 40 << 5 << 10;
    }

    void limitsPinGuesses()
    {
        QFETCH(int, addresses);
        QFETCH(int, guessesEach);
        QFETCH(int, judged);
        SyncInstallation target;
        start(target);
        const int port = target.service->boundPort();
        // With the reads held back, no guess is settled before the whole burst has arrived. A
        // server that counted only after reading the PIN would let them all through.
        target.holdPinReads = true;
        const QByteArray wrong = post(QStringLiteral("api/zelto_connect/verify_pin"), "X-Device-Pin: 0000\r\n", {});
        QList<int> statuses;
        QHostAddress from;
        for (int a = 0; a < addresses; ++a) {
            from = QHostAddress(QStringLiteral("127.0.0.%1").arg(a + 2));
            std::vector<std::unique_ptr<Peer>> burst;
            for (int i = 0; i < guessesEach; ++i)
                burst.push_back(std::make_unique<Peer>(port, wrong, from));
            // Each guess is now either waiting for the PIN or already refused and closed. In the
            // burst of 20 that is 5 waiting and 15 closed. Releasing the reads earlier would let
            // late guesses meet a settled count.
            QTRY_COMPARE(target.waitingPinReads + closedPeers(burst), qsizetype(guessesEach));
            target.releasePinReads();
            QTRY_COMPARE(closedPeers(burst), qsizetype(guessesEach));
            for (const std::unique_ptr<Peer> &peer : burst)
                statuses << peer->answer().status;
        }
        QCOMPARE(statuses.count(401), judged);
        QCOMPARE(statuses.count(429), statuses.size() - judged);

        // From the last address even the right PIN is refused while the limit holds, and accepted
        // 61 s later by the target's clock.
        target.holdPinReads = false;
        const QByteArray right = post(QStringLiteral("api/zelto_connect/verify_pin"), "X-Device-Pin: 1234\r\n", {});
        QCOMPARE(rawRequest(port, right, from).status, 429);
        target.now = target.now.addSecs(61);
        QCOMPARE(rawRequest(port, right, from).status, 200);
    }

    // Counted before the wait, an attempt is taken back when the PIN was right or could not be read.
    void onlyWrongPinsCount()
    {
        SyncInstallation target;
        start(target);
        SyncInstallation here;
        const auto verify = [&] { return QCoro::waitFor(here.service->verifyTargetPin(target.address(), QStringLiteral("1234"), 0)); };
        // Twelve is more than either limit on guesses, five per address or ten in all, so attempts
        // left in the count would make a later check fail.
        for (int i = 0; i < 12; ++i)
            QVERIFY(verify());
        target.pinReadable = false;
        for (int i = 0; i < 12; ++i)
            QVERIFY(!verify());
        target.pinReadable = true;
        // Passes only if the twelve attempts with an unreadable PIN left no block behind.
        QVERIFY(verify());
    }

    // Peers that connect and send nothing hold no more than their share of the server.
    void capsConcurrentConnections()
    {
        SyncInstallation target;
        start(target);
        const int port = target.service->boundPort();
        const QByteArray info = "GET /api/zelto_connect/info HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        std::vector<std::unique_ptr<Peer>> idle;
        // Eight connections above the maximum must be closed by the server, while the others stay
        // open and keep every place taken.
        const int beyond = 8;
        for (int i = 0; i < ZeltoConnectService::maxConnections + beyond; ++i)
            idle.push_back(std::make_unique<Peer>(port, QByteArray()));
        QTRY_COMPARE(closedPeers(idle), qsizetype(beyond));
        // Status 0: with all places taken, a further connection is closed without any HTTP answer.
        QCOMPARE(rawRequest(port, info).status, 0);
        // Destroying the peers closes their sockets. The server notices a little later, so the
        // next line sends a new request on each try until one is served.
        idle.clear();
        QTRY_COMPARE(rawRequest(port, info).status, 200);
    }

    // A browser asking for its icon carries no PIN: that is no guess at the PIN.
    void requestsWithoutAPinAreNotCounted()
    {
        SyncInstallation target;
        start(target);
        // Eight requests would be enough for a block if a missing PIN counted, since five wrong
        // ones are.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(rawRequest(target.service->boundPort(), "GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status, 401);
        QCOMPARE(rawRequest(target.service->boundPort(), post(QStringLiteral("api/zelto_connect/verify_pin"), {}, {})).status, 401);
        QVERIFY(!target.service->isBlocked(QStringLiteral("127.0.0.1")));
        // The PIN may come in the body of verify_pin; an empty header counts as a try.
        QCOMPARE(rawRequest(target.service->boundPort(), post(QStringLiteral("api/zelto_connect/verify_pin"), {}, R"({"pin":"1234"})")).status, 200);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(rawRequest(target.service->boundPort(), post(QStringLiteral("api/zelto_connect/verify_pin"), "X-Device-Pin:\r\n", {})).status, 401);
        // The right PIN in the body was accepted just before, so these five empty headers alone
        // bring the block, which then covers other paths as well.
        QVERIFY(target.service->isBlocked(QStringLiteral("127.0.0.1")));
        QCOMPARE(rawRequest(target.service->boundPort(), "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status, 429);
    }

    // Both the info and the web page are given without a PIN. They say that one is needed, and the
    // page must not contain it.
    void describesItselfWithoutThePin()
    {
        SyncInstallation target;
        start(target);
        const std::optional<SyncDeviceInfo> info = QCoro::waitFor(target.service->fetchDeviceInfo(target.address(), 0));
        QVERIFY(info);
        QCOMPARE(info->deviceName, QStringLiteral("Test Installation"));
        QCOMPARE(info->ipAddress, QStringLiteral("127.0.0.1"));
        QCOMPARE(info->port, target.service->boundPort());
        QVERIFY(info->requiresPin);
        const RawAnswer page = rawRequest(target.service->boundPort(), "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QCOMPARE(page.status, 200);
        QVERIFY(page.head.contains("text/html; charset=utf-8"));
        const QString html = QString::fromUtf8(page.body);
        QVERIFY(html.contains(QStringLiteral("dir=\"rtl\" lang=\"ar\"")));
        QVERIFY(html.contains(QStringLiteral("Zelto Connect - Test Installation")));
        QVERIFY(html.contains(QStringLiteral("127.0.0.1:%1").arg(target.service->boundPort())));
        QVERIFY(!html.contains(target.appPin));
    }

    void findsThePortAndFallsBack()
    {
        // Listening without a port number takes any free one and keeps it busy for the whole test.
        // The server must fail on it and go on to 0, which lets the system choose.
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::AnyIPv4));
        const quint16 busy = taken.serverPort();
        ZeltoConnectEnvironment environment = SyncInstallation::loopback();
        environment.serverPorts = {busy, 0};
        SyncInstallation target(environment);
        start(target);
        QVERIFY(target.service->boundPort() != busy);
        QCOMPARE(QCoro::waitFor(target.service->fetchDeviceInfo(target.address(), 0))->port, target.service->boundPort());

        // Without a port in the text, the preferred one comes first, then the listed ones.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // Listening and closing again yields a port number on which nobody answers. It stands
        // first in the client's list, so the search has to go past it to find the target.
        const int nobody = closed.serverPort();
        closed.close();
        ZeltoConnectEnvironment client = SyncInstallation::loopback();
        client.targetPorts = {quint16(nobody), quint16(target.service->boundPort())};
        SyncInstallation here(client);
        SyncProbeResult probe = QCoro::waitFor(here.service->findTargetDevice(QStringLiteral("127.0.0.1"), std::nullopt));
        QVERIFY(probe.info);
        QCOMPARE(probe.port, target.service->boundPort());
        // A port in the text is tried alone.
        probe = QCoro::waitFor(here.service->findTargetDevice(QStringLiteral("127.0.0.1:%1").arg(nobody), std::nullopt));
        QVERIFY(!probe.info);
        // With no device found, the result holds 8848 and not the port given in the text.
        QCOMPARE(probe.port, 8848);
        const Result<int> started = here.service->startServer();
        QVERIFY(started);
        QCOMPARE(started.value(), here.service->boundPort());
        // Starting a running server again succeeds and returns the port it already has.
        QCOMPARE(here.service->startServer().value(), started.value());
    }

    // Loopback stands in for the /24: every 127.0.0.x reaches the servers of this machine.
    void discoversInstallationsOnLoopbackOnly()
    {
        ZeltoConnectEnvironment otherEnvironment = SyncInstallation::loopback();
        otherEnvironment.localIpv4 = [] { return QStringLiteral("127.0.0.7"); };
        otherEnvironment.deviceName = QStringLiteral("Android TV");
        SyncInstallation other(otherEnvironment);
        start(other);
        SyncInstallation itself;
        start(itself);

        // Every host answers on the other one's port, which reports one address: it is listed once.
        ZeltoConnectEnvironment scanning = SyncInstallation::loopback();
        scanning.scanPorts = {quint16(other.service->boundPort())};
        SyncInstallation here(scanning);
        const QList<SyncDeviceInfo> found = QCoro::waitFor(here.service->discoverDevices());
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).deviceName, QStringLiteral("Android TV"));
        QCOMPARE(found.at(0).port, other.service->boundPort());
        // The address it was reached on, not the one it reports.
        QVERIFY(found.at(0).ipAddress.startsWith(QStringLiteral("127.0.0.")));
        // The scan leaves out the device's own address, so the server can only have been reached
        // on another one.
        QVERIFY(found.at(0).ipAddress != QStringLiteral("127.0.0.1"));

        // One that reports this device's own address is never listed.
        scanning.scanPorts = {quint16(itself.service->boundPort())};
        SyncInstallation again(scanning);
        QVERIFY(QCoro::waitFor(again.service->discoverDevices()).isEmpty());

        ZeltoConnectEnvironment offline = SyncInstallation::loopback();
        // An empty local address gives no network to scan, and the result is an empty list rather
        // than an error.
        offline.localIpv4 = [] { return QString(); };
        SyncInstallation alone(offline);
        QVERIFY(QCoro::waitFor(alone.service->discoverDevices()).isEmpty());
    }

    // A scan that ends empty says so, until the next scan starts.
    void aScanThatFindsNoneSaysSo()
    {
        SyncInstallation here;
        ZeltoConnectController controller(*here.service, nullptr);
        // Before the first scan there are no devices either, but this stays false: it tells of a
        // finished scan, not of an empty list.
        QVERIFY(!controller.scanFoundNone());
        QCoro::waitFor(controller.scanNetwork());
        QVERIFY(!controller.isScanning());
        QVERIFY(controller.scanFoundNone());
    }

    void controllerRunsASyncStepByStep()
    {
        SyncInstallation target;
        target.addUser(5, QStringLiteral("http://target.example"), QStringLiteral("tara"));
        start(target);
        SyncInstallation here;
        ZeltoConnectController controller(*here.service, nullptr);
        controller.onInit();
        // The server is not ready as soon as onInit() returns, so the test waits before it reads
        // the address and the PIN.
        QTRY_VERIFY(controller.isServerReady());
        QCOMPARE(controller.localIp(), QStringLiteral("127.0.0.1"));
        QCOMPARE(controller.localPin(), QStringLiteral("1234"));
        QVERIFY(here.service->isListening());

        // Missing input is reported one item at a time, the address before the PIN, and an address
        // of spaces counts as missing. These runs must not leave the controller syncing.
        QCOMPARE(QCoro::waitFor(controller.runSync()).message, QStringLiteral("Please enter target device IP address"));
        controller.setTargetAddress(QStringLiteral("  "));
        QCOMPARE(QCoro::waitFor(controller.runSync()).message, QStringLiteral("Please enter target device IP address"));
        controller.setTargetAddress(target.address());
        QCOMPARE(QCoro::waitFor(controller.runSync()).message, QStringLiteral("Please enter target device security PIN"));
        QVERIFY(!controller.isSyncing());

        QStringList stages;
        // The signal may come without a new stage, so empty stages and repeats of the last one are
        // skipped. On an empty list, value(-1) gives an empty string, which lets the first stage
        // in.
        connect(&controller, &ZeltoConnectController::runChanged, this, [&] {
            if (!controller.syncStage().isEmpty() && stages.value(stages.size() - 1) != controller.syncStage())
                stages << controller.syncStage();
        });
        controller.setTargetPin(QStringLiteral("9999"));
        QCOMPARE(QCoro::waitFor(controller.runSync()).message, QStringLiteral("Incorrect security PIN for target device"));
        QCOMPARE(stages, (QStringList{"checking_device_connection", "verifying_security_pin"}));
        // A wrong PIN ends the run at the second stage: nothing is transferred, no result is kept
        // and the stage is empty again.
        QVERIFY(!controller.lastSyncResult());
        QCOMPARE(controller.syncStage(), QString());

        stages.clear();
        controller.setTargetPin(QStringLiteral("1234"));
        controller.setDirectionValue(controller.pullFromTargetValue());
        // Clearing all items first leaves accounts as the only choice, which is why the result
        // below has one account and no settings.
        controller.setAllItems(false);
        controller.setSyncAccounts(true);
        controller.updateSelectAll();
        QVERIFY(!controller.selectAll());
        const SyncResult result = QCoro::waitFor(controller.runSync());
        QVERIFY2(result.success, qPrintable(result.message));
        QCOMPARE(result.accountsCount, 1);
        QVERIFY(!result.settingsSynced);
        QCOMPARE(stages, (QStringList{"checking_device_connection", "verifying_security_pin", "transferring_encrypted_data",
                                      "sync_completed_stage"}));
        QVERIFY(controller.lastSyncResult() && controller.lastSyncResult()->success);
        QCOMPARE(here.usersBox().values().size(), 1);

        target.service->stopServer();
        QCOMPARE(QCoro::waitFor(controller.runSync()).message,
                 QStringLiteral("Target device not reachable. Ensure TV & phone are on the same Wi-Fi."));
        // Closing the controller stops this device's own server; the target's was stopped
        // separately above.
        controller.onClose();
        QVERIFY(!here.service->isListening());
        QVERIFY(!controller.isServerReady());
    }

    void aSecondScanIsIgnored()
    {
        // Every probe meets a closed port: the scan waits for 253 refusals.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        ZeltoConnectEnvironment environment = SyncInstallation::loopback();
        // The port is read while the socket still listens, since a closed one reports 0. The 253
        // probes are the 254 hosts of a /24 without the device itself.
        environment.scanPorts = {closed.serverPort()};
        closed.close();
        SyncInstallation here(environment);
        ZeltoConnectController controller(*here.service, nullptr);
        QSignalSpy changed(&controller, &ZeltoConnectController::scanChanged);
        controller.scanNetworkAction();
        // The flag is set before the call returns, so the second call meets a running scan without
        // any events in between.
        QVERIFY(controller.isScanning());
        controller.scanNetworkAction();
        QTRY_VERIFY(!controller.isScanning());
        // One change for the start and one for the end. A second scan, or a signal from the
        // ignored call, would raise the count.
        QCOMPARE(changed.count(), 2);
        QVERIFY(controller.discoveredDevices().isEmpty());
    }
};

// The main function made here runs a core application without a GUI, which is enough for the
// sockets and the awaited calls.
QTEST_GUILESS_MAIN(TestZeltoConnect)
#include "test_zelto_connect.moc"

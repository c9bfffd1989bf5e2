/*
 * Tests recording and downloading from the stored forms up to whole transfers: file names, the
 * schedule list, HLS playlists, HttpStreamRecorder, and then scheduled recordings, downloads and
 * instant recordings. initTestCase() sets up one path for each way a server can behave, such as
 * /cut or /lyingLength, and a test picks a behaviour by its path. Tests make their own
 * controllers, and Messages gathers what these ask to show. Schedules read the time from a
 * function passed in, so a test moves its clock by changing a variable and then calls
 * checkSchedules(). The served bytes follow a repeating pattern, so lost, doubled or shifted bytes
 * show when a file is compared.
 */
#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "accounts/watch/watchlist_controller.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/fixed_live_streams.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/player_rig.h"
#include "fixtures/test_media.h"
#include "fixtures/test_stores.h"
#include "player/controller/player_controller.h"
#include "recordings/download_manager.h"
#include "recordings/hls_playlist.h"
#include "recordings/http_stream_recorder.h"
#include "recordings/account_live_streams.h"
#include "recordings/instant_recording.h"
#include "recordings/recording_file_name.h"
#include "recordings/recordings_folder.h"
#include "recordings/scheduled_recordings_controller.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

Q_DECLARE_METATYPE(FixtureResponse)

namespace {
using namespace std::chrono_literals;

// The period of 23 does not divide common block sizes, so a shift by a block changes the bytes.
// Byte 1000 is the letter l (1000 % 23 is 11), while byte 0 is a, so data continued at the wrong
// place does not match.
QByteArray bodyOf(int size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        body[i] = char('a' + i % 23);
    return body;
}

// A missing file and an empty one both give an empty array. Tests that must tell them apart ask
// QFile::exists().
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

// What the controllers asked the snackbar to show, as "title|message".
struct Messages
{
    QStringList shown;

    // Works for a QObject with a showMessage signal that carries a UiMessage. The connection keeps
    // a pointer to this object, so it must stay in its place and be alive for as long as the
    // sender emits.
    template <class Sender>
    void follow(Sender *sender)
    {
        QObject::connect(sender, &Sender::showMessage, sender,
                         [this](const UiMessage &message) { shown.append(message.title + u'|' + message.message); });
    }
    // Finds the text inside one line. As title and message are joined by a bar, a search for
    // "Error|Failed" ties the end of the title to the start of the message.
    bool contains(const QString &text) const
    {
        return std::any_of(shown.begin(), shown.end(), [&text](const QString &line) { return line.contains(text); });
    }
};

// finished tells a real outcome from a run that gave none in time; without it the outcome is just
// the default one.
struct RecorderRun
{
    StreamOutcome outcome;
    bool finished{false};
};

// Runs one stream to its end (or 10 s).
RecorderRun record(StreamRequest request, std::chrono::milliseconds stallLimit = HttpStreamRecorder::defaultStallLimit)
{
    HttpStreamRecorder recorder;
    recorder.setStallLimit(stallLimit);
    RecorderRun run;
    // Connected before start(), so that a failure reported during start() is not missed.
    QObject::connect(&recorder, &HttpStreamRecorder::finished, &recorder, [&run](const StreamOutcome &outcome) {
        run.outcome = outcome;
        run.finished = true;
    });
    recorder.start(std::move(request));
    if (!QTest::qWaitFor([&run] { return run.finished; }, 10000))
        recorder.cancel();
    return run;
}

// A folder nothing can be written into, also for root (which ignores permissions): immutable
// where the file system allows it. Undone when it goes.
struct ReadOnlyFolder
{
    QString path;
    // Stays false for an empty path and when the change did not succeed. Tests that need the
    // folder skip themselves in the second case.
    bool made{false};

    explicit ReadOnlyFolder(QString folder) : path(std::move(folder))
    {
        // An empty path makes the guard do nothing, so a test can declare it for its rows alike
        // and pass a folder just where one is wanted.
        if (path.isEmpty())
            return;
        // Taking away the write permission is enough for an ordinary user. For root the immutable
        // flag is set by a program; if that cannot be started, execute() returns a negative number
        // and made stays false.
        if (geteuid() != 0)
            made = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        else
            made = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    // The folder lies inside the test's temporary directory, which could not be removed while the
    // folder refuses changes.
    ~ReadOnlyFolder()
    {
        if (made && geteuid() != 0)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        else if (made)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    }
};

// The byte at offset i of what EndlessServer serves.
char endlessByte(qint64 i)
{
    // The same pattern as bodyOf(), worked out from the offset, so that sixteen megabytes can be
    // checked without a second copy in memory.
    return char('a' + i % 23);
}

// Serves `length` bytes (honouring "Range: bytes=n-") at a steady pace for as long as the client
// reads: a server that keeps sending while a download is paused. Counts what it sent and sees
// each connection close.
class EndlessServer : public QObject
{
public:
    // At 64 KiB per 2 ms tick this takes 256 ticks, half a second or more, which leaves time to
    // pause a download in the middle.
    static constexpr qint64 length = 16 * 1024 * 1024;

    // The start offsets of the requests that had a Range header, in order of arrival. A request
    // without one leaves no entry.
    QStringList ranges;
    // Connections open at this moment. When it falls to 0, the client has closed its side and has
    // not just stopped reading.
    int open{0};

    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    // Has a port to name only after start() has succeeded.
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/film.mp4").arg(m_server.serverPort())); }

private:
    void serve(QTcpSocket *socket)
    {
        ++open;
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --open;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray head = socket->readAll();
            // Nothing is answered before the blank line that ends the request head. The property
            // keeps later data on the same connection from starting a second answer.
            if (!head.contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            qint64 from = 0;
            // The head is lowered for the search because header names ignore case, and the offsets
            // stay the same. The searched text is 13 characters long: for "Range: bytes=1000-"
            // found at 0 the dash is at 17, so 17 - 0 - 13 = 4 characters are read, giving 1000.
            const qsizetype at = head.toLower().indexOf("range: bytes=");
            if (at >= 0) {
                from = head.mid(at + 13, head.indexOf('-', at) - at - 13).toLongLong();
                ranges.append(QString::number(from));
            }
            // An offset above 0 gets a 206 with the range up to the last byte, which is length -
            // 1; otherwise the whole is sent with a 200.
            QByteArray answer = from > 0 ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + QByteArray::number(from) + '-'
                                               + QByteArray::number(length - 1) + '/' + QByteArray::number(length) + "\r\n"
                                         : QByteArray("HTTP/1.1 200 OK\r\n");
            // The length of what is left, not of the whole, so the client can tell when the rest
            // is complete.
            answer += "Content-Length: " + QByteArray::number(length - from) + "\r\nConnection: close\r\n\r\n";
            socket->write(answer);
            // A child of the socket, so the timer goes when the socket is deleted and cannot fire
            // for a closed connection.
            auto *pace = new QTimer(socket);
            // The lambda is mutable because its own copy of the offset moves on from tick to tick.
            connect(pace, &QTimer::timeout, socket, [socket, pace, from]() mutable {
                // Skips a tick while more than 256 KiB wait to be sent. With one more chunk of 64
                // KiB, about 320 KiB at most are queued for a client that has stopped reading.
                if (socket->bytesToWrite() > 256 * 1024)
                    return;
                QByteArray chunk(64 * 1024, Qt::Uninitialized);
                // The last chunk is shorter when the offset is not on a chunk border: from
                // 16777000 there are 216 bytes left.
                const qint64 size = std::min<qint64>(chunk.size(), length - from);
                for (qint64 i = 0; i < size; ++i)
                    chunk[i] = endlessByte(from + i);
                socket->write(chunk.constData(), size);
                from += size;
                if (from >= length) {
                    pace->stop();
                    // Closes after the queued bytes have been written, so the end of the body is
                    // not lost.
                    socket->disconnectFromHost();
                }
            });
            pace->start(2);
        });
    }

    QTcpServer m_server;
};
} // namespace

// The two servers serve the whole run. The request log of m_server keeps growing, so tests that
// count requests clear it first.
class TestRecordings : public QObject
{
    Q_OBJECT

private:
    HttpFixtureServer m_server;
    EndlessServer m_endless;
    QTemporaryDir m_dir;
    // 300000 bytes, the number that the "after 1000 of 300000 bytes" messages name.
    const QByteArray m_body = bodyOf(300000);

    // The directory is shared by the whole run, so a test that uses a fixed name removes what an
    // earlier row left under it.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The counter makes a new folder on each call: rec1, rec2 and so on. Many tests use the same
    // fixed time, and in one folder their recordings would want the same names.
    QString freshFolder()
    {
        static int n = 0;
        const QString folder = m_dir.filePath(QStringLiteral("rec%1").arg(++n));
        QDir().mkpath(folder);
        return folder;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_server.start());
        m_server.route("GET", QStringLiteral("/full"), FixtureResponse{.body = m_body});
        m_server.route("GET", QStringLiteral("/ranged"), FixtureResponse{.body = m_body, .serveRanges = true});
        m_server.route("GET", QStringLiteral("/missing"), FixtureResponse{.status = 404, .body = "no such stream"});
        // Announces the full length but ends the connection after 1000 bytes.
        m_server.route("GET", QStringLiteral("/cut"), FixtureResponse{.body = m_body, .dropAfterBytes = 1000});
        m_server.route("GET", QStringLiteral("/stall"), FixtureResponse{.stall = true});
        // Sends no length, so the end of the connection is the sole sign that the body is over.
        m_server.route("GET", QStringLiteral("/unframed"), FixtureResponse{.body = m_body, .unframed = true});
        // Sends 5000 bytes and then keeps the connection open in silence. A recording from it
        // stays active with a file size that a test can wait for.
        m_server.route("GET", QStringLiteral("/live"),
                       FixtureResponse{.body = m_body, .dropAfterBytes = 5000, .cut = FixtureResponse::Cut::stall});
        // A range answered from byte 0: the held bytes are not the start of this answer.
        m_server.route("GET", QStringLiteral("/wrongRange"), [this](const RecordedRequest &request) {
            // The second request, made without a range, gets the whole body with a 200, so the
            // recorder can start over and still succeed.
            if (!request.hasHeader("Range"))
                return FixtureResponse{.body = m_body};
            return FixtureResponse{.status = 206,
                                   .body = m_body,
                                   .headers = {{"Content-Range", "bytes 0-" + QByteArray::number(m_body.size() - 1) + '/'
                                                                     + QByteArray::number(m_body.size())}}};
        });
        // Range answers that lie: a length that is not the range's, a range short of the whole.
        m_server.route("GET", QStringLiteral("/lyingLength"), FixtureResponse{
            .status = 206, .body = m_body.mid(1000, 300),
            .headers = {{"Content-Range", "bytes 1000-" + QByteArray::number(m_body.size() - 1) + '/' + QByteArray::number(m_body.size())}}});
        // Here range and body agree, as 1000 to 1399 is 400 bytes, but the range ends far before
        // byte 299999, so joining it to the held bytes would give a file that is too short.
        m_server.route("GET", QStringLiteral("/shortRange"), FixtureResponse{
            .status = 206, .body = m_body.mid(1000, 400),
            .headers = {{"Content-Range", "bytes 1000-1399/" + QByteArray::number(m_body.size())}}});
        // The ranged request gets bytes 0 to 999, the wrong place, which makes the recorder ask
        // again. The request without a range then gets a 206 with 400 bytes out of 300000, which
        // must not pass for the whole.
        m_server.route("GET", QStringLiteral("/lyingRestart"), [this](const RecordedRequest &request) {
            const QByteArray range = request.hasHeader("Range") ? "bytes 0-999/" : "bytes 0-399/";
            return FixtureResponse{.status = 206, .body = m_body.left(request.hasHeader("Range") ? 1000 : 400),
                                   .headers = {{"Content-Range", range + QByteArray::number(m_body.size())}}};
        });
        // A whole answer of 5000 bytes that ends properly. For a live recording this is a server
        // ending the stream early.
        m_server.route("GET", QStringLiteral("/short"), FixtureResponse{.body = m_body.left(5000)});
        // No length and a reset after 1000 bytes.
        m_server.route("GET", QStringLiteral("/unframedReset"),
                       FixtureResponse{.body = m_body, .dropAfterBytes = 1000, .cut = FixtureResponse::Cut::reset, .unframed = true});
        // A chunked body has an end mark of its own, so here the cut can be noticed although no
        // length was sent.
        m_server.route("GET", QStringLiteral("/chunkedCut"), FixtureResponse{.body = m_body, .dropAfterBytes = 1000, .chunked = true});
        // The path is empty when the media are not there, and the HLS tests would mean nothing
        // without them.
        const QString hls = TestMedia::path(QStringLiteral("hls"));
        QVERIFY2(!hls.isEmpty(), "test media missing");
        m_server.routeDirectory(QStringLiteral("/hls"), hls);
        // A playlist under a stream's address, as some servers answer a ".ts" request.
        m_server.route("GET", QStringLiteral("/hls/channel.ts"), FixtureResponse{
            .body = readFile(TestMedia::path(QStringLiteral("hls/index.m3u8"))),
            .headers = {{"Content-Type", "text/plain"}}});
        m_server.routeFile(QStringLiteral("/clip.ts"), TestMedia::path(QStringLiteral("clip.ts")));
        // A media sequence at the top of its range.
        m_server.route("GET", QStringLiteral("/hls/limit.m3u8"), FixtureResponse{
            .body = readFile(TestMedia::path(QStringLiteral("hls/index.m3u8")))
                        .replace("#EXT-X-MEDIA-SEQUENCE:0", "#EXT-X-MEDIA-SEQUENCE:9223372036854775807"),
            .headers = {{"Content-Type", "application/vnd.apple.mpegurl"}}});
        QVERIFY(m_endless.start());
    }

    // ---- file names ----

    void fileNamesFromTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        // Slash and colon become one underscore each, while blanks inside the title stay, so the
        // result keeps the title's length.
        QTest::newRow("slash and colon") << "Sport: Live/HD" << "Sport_ Live_HD";
        QTest::newRow("channel with path characters") << "A/B: C" << "A_B_ C";
        QTest::newRow("all nine") << "a\\b/c:d*e?f\"g<h>i|j" << "a_b_c_d_e_f_g_h_i_j";
        // An empty title, or one of blanks alone, takes the fallback, so a file name is not left
        // without a stem.
        QTest::newRow("empty") << "" << "Fallback";
        QTest::newRow("only blanks") << "   " << "Fallback";
        // Control characters and the invisible direction mark are taken out, not replaced, so
        // NewsHD has no gap.
        QTest::newRow("control characters") << QStringLiteral("News\n\t\u0001HD\u200E") << "NewsHD";
        // The slashes turn into underscores first, giving .._.._etc_passwd, and the dots at the
        // start are then dropped. What is left is a single name that cannot leave the folder.
        QTest::newRow("climbing out") << "../../etc/passwd" << "_.._etc_passwd";
        // Blanks and dots are taken off both ends together, although they alternate here.
        QTest::newRow("dots and blanks at the ends") << " .hidden. " << "hidden";
        QTest::newRow("long") << QString(500, u'x') << QString(RecordingFileName::maxTitleLength, u'x');
    }
    void fileNamesFromTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(RecordingFileName::safeTitle(title, QStringLiteral("Fallback")), name);
    }

    void fileNamesJoinWithThePlatformSeparator()
    {
        // With or without a slash at its end, the folder is joined by exactly one.
        QCOMPARE(RecordingFileName::inFolder(QStringLiteral("/media/rec"), QStringLiteral("a.ts")), QStringLiteral("/media/rec/a.ts"));
        QCOMPARE(RecordingFileName::inFolder(QStringLiteral("/media/rec/"), QStringLiteral("a.ts")), QStringLiteral("/media/rec/a.ts"));
        const QDateTime at(QDate(2026, 12, 14), QTime(20, 30, 5));
        // The minute stamp drops the 5 seconds and the second stamp keeps them. Scheduled files
        // use the first and instant recordings the second.
        QCOMPARE(RecordingFileName::minuteStamp(at), QStringLiteral("20261214_2030"));
        QCOMPARE(RecordingFileName::secondStamp(at), QStringLiteral("20261214_203005"));
        const QString taken = path(QStringLiteral("taken.ts"));
        writeFile(taken, "x");
        // The file that is there counts as the first, so numbering starts at 2, and the number
        // goes before the suffix so that the type stays readable.
        QCOMPARE(RecordingFileName::unusedPath(taken), path(QStringLiteral("taken (2).ts")));
    }

    // ---- stored form ----

    void storedListKeepsItsFieldsInOrder()
    {
        // No source is set, and the stored text below has no key for one. An entry without a saved
        // file does write its path, as null.
        const ScheduledRecording entry{.id = QStringLiteral("1"), .channelName = QStringLiteral("News"),
                                       .streamUrl = QStringLiteral("http://h/live/u/p/1.ts"),
                                       .startTime = QDateTime::fromMSecsSinceEpoch(1000),
                                       .endTime = QDateTime::fromMSecsSinceEpoch(2000),
                                       .status = RecordingStatus::finished, .savedFilePath = std::nullopt};
        // Compared as text because the order of the keys is part of what is tested. Times are
        // milliseconds since the epoch and the status is its number, 2 for finished.
        QCOMPARE(entry.toJsonString(), QStringLiteral(R"({"id":"1","channelName":"News","streamUrl":"http://h/live/u/p/1.ts",)"
                                                      R"("startTime":1000,"endTime":2000,"status":2,"savedFilePath":null})"));
        const Result<QList<ScheduledRecording>> back = ScheduledRecording::decodeList(ScheduledRecording::encodeList({entry}));
        QVERIFY(back);
        QCOMPARE(back.value().size(), 1);
        QCOMPARE(back.value().first().toJsonString(), entry.toJsonString());
    }

    void storedListReading_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("status");
        // A missing status reads as 0, which is pending.
        QTest::newRow("status missing reads as pending") << QByteArray(R"([{"id":"1","startTime":1,"endTime":2}])") << true << 0;
        QTest::newRow("path missing") << QByteArray(R"([{"id":"1","startTime":1,"endTime":2,"status":3}])") << true << 3;
        // From here on the entries are wrong, and one of them fails the whole list: a time has to
        // be a whole number, and a status a known one.
        QTest::newRow("start as text") << QByteArray(R"([{"id":"1","startTime":"1","endTime":2}])") << false << 0;
        QTest::newRow("fractional time") << QByteArray(R"([{"id":"1","startTime":1.5,"endTime":2}])") << false << 0;
        QTest::newRow("status out of range") << QByteArray(R"([{"id":"1","startTime":1,"endTime":2,"status":9}])") << false << 0;
        QTest::newRow("not an array") << QByteArray(R"({"id":"1"})") << false << 0;
        QTest::newRow("entry not an object") << QByteArray(R"([1])") << false << 0;
    }
    void storedListReading()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(int, status);
        const Result<QList<ScheduledRecording>> list = ScheduledRecording::decodeList(text);
        QCOMPARE(bool(list), ok);
        // A refused list has no first entry, so the status column counts for the good rows alone.
        if (ok)
            QCOMPARE(int(list.value().first().status), status);
    }

    // ---- HLS playlists ----

    void hlsPlaylistParsing()
    {
        const QUrl base(QStringLiteral("http://h/path/index.m3u8"));
        // Mixes both line endings and gives one segment as a full address. The first segment has
        // the number 7 from the header, and the segments after it count on from there.
        const HlsPlaylist media = HlsPlaylist::parse("#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-MEDIA-SEQUENCE:7\n"
                                                     "#EXTINF:4,\nseg7.ts\r\n#EXTINF:4,\nhttp://o/seg8.ts\n#EXT-X-ENDLIST\n",
                                                     base);
        QCOMPARE(media.segments.size(), 2);
        QCOMPARE(media.segments[0].sequence, 7);
        // A relative name replaces the last part of the playlist's address, so index.m3u8 gives
        // way to seg7.ts in the same directory.
        QCOMPARE(media.segments[0].url, QUrl(QStringLiteral("http://h/path/seg7.ts")));
        QCOMPARE(media.segments[1].url, QUrl(QStringLiteral("http://o/seg8.ts")));
        QVERIFY(media.ended);
        QCOMPARE(media.targetDurationSeconds, 4);
        // A playlist that lists variants has no segments of its own. The address starts with a
        // slash, so it resolves from the host and drops /path.
        const HlsPlaylist master = HlsPlaylist::parse("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\n/low/index.m3u8\n", base);
        QCOMPARE(master.variants, QList<QUrl>{QUrl(QStringLiteral("http://h/low/index.m3u8"))});
        QVERIFY(master.segments.isEmpty());
    }

    // ---- one stream into a file ----

    void streamOutcomes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("completes");
        // True when the stream ended but nothing told how long it should have been, so its
        // completeness is not known.
        QTest::addColumn<bool>("unverified");
        QTest::addColumn<QString>("error");
        QTest::newRow("whole body") << "/full" << true << false << "";
        // Without a length the end of the connection counts as the end of the stream, even when it
        // is a reset as in the next row. Both complete, marked as unverified.
        QTest::newRow("no length, ends with the connection") << "/unframed" << true << true << "";
        QTest::newRow("no length, cut by a reset") << "/unframedReset" << true << true << "";
        QTest::newRow("chunked, cut before its last chunk") << "/chunkedCut" << false << false << "";
        QTest::newRow("404") << "/missing" << false << false << "HTTP 404";
        QTest::newRow("cut off before its length") << "/cut" << false << false << "The connection closed after 1000 of 300000 bytes";
        // Ends by the stall limit of 500 ms that the test passes, not by the ten seconds that
        // record() waits.
        QTest::newRow("server silent") << "/stall" << false << false << "No data";
        // Not a path: the test turns this word into an address with nothing listening on it.
        QTest::newRow("refused connection") << "refused" << false << false << "refused";
    }
    void streamOutcomes()
    {
        QFETCH(QString, route);
        QFETCH(bool, completes);
        QFETCH(bool, unverified);
        QFETCH(QString, error);
        const QUrl url = route == QLatin1String("refused") ? QUrl(QStringLiteral("http://127.0.0.1:1/x")) : m_server.url(route);
        const QString file = path(QStringLiteral("outcome.ts"));
        // Removes the file of the row before, so that the check for a missing file at the end
        // speaks about this run.
        QFile::remove(file);
        // The last field is the number of bytes already held; 0 asks for the whole stream without
        // a range.
        const RecorderRun run = record(StreamRequest{url, {}, file, 0}, 500ms);
        QVERIFY(run.finished);
        QCOMPARE(run.outcome.kind == StreamOutcome::Kind::completed, completes);
        QCOMPARE(run.outcome.unverified, unverified);
        // An empty expected text is contained in anything, so rows that leave it empty do not
        // check the wording.
        QVERIFY2(run.outcome.error.contains(error, Qt::CaseInsensitive), qPrintable(run.outcome.error));
        // A failure of the server must not be blamed on the file.
        QVERIFY(!run.outcome.fileFault);
        // An unverified stream may be a part of the body, as it is after the reset, so its
        // contents are not compared.
        if (completes && !unverified)
            QCOMPARE(readFile(file), m_body);
        // A refused request leaves no empty file behind.
        if (route == QLatin1String("/missing"))
            QVERIFY(!QFile::exists(file));
    }

    void streamSendsTheGivenHeaders()
    {
        m_server.clearRequests();
        // The third value holds a line break and, sent as it is, would add a header line of its
        // own. Such a header is left out as a whole, so neither its name nor the injected one
        // arrives.
        const RecorderRun run = record(StreamRequest{m_server.url(QStringLiteral("/full")),
                                                     {{QStringLiteral("User-Agent"), QStringLiteral("ZeltoTest/1")},
                                                      {QStringLiteral("referer"), QStringLiteral("http://server/")},
                                                      {QStringLiteral("X-Bad"), QStringLiteral("a\r\nInjected: 1")}},
                                                     path(QStringLiteral("headers.ts")), 0});
        QCOMPARE(run.outcome.kind, StreamOutcome::Kind::completed);
        const RecordedRequest request = m_server.requests().last();
        QCOMPARE(request.header("User-Agent"), QByteArray("ZeltoTest/1"));
        QCOMPARE(request.header("referer"), QByteArray("http://server/"));
        QVERIFY(!request.hasHeader("Injected"));
        QVERIFY(!request.hasHeader("X-Bad"));
    }

    void continuingAStream_data()
    {
        QTest::addColumn<QString>("route");
        // How many requests the recorder may use: 2 where the first answer starts at the wrong
        // byte and it has to ask again without a range.
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("completes");
        // The held 1000 bytes and the 299000 of the answer make 300000.
        QTest::newRow("206 from the held bytes: appended") << "/ranged" << 1 << true;
        // A 200 carries the whole body, so the file has to be written from its start. Appending
        // would give 301000 bytes.
        QTest::newRow("200 without range support: written anew") << "/full" << 1 << true;
        QTest::newRow("206 from another byte: asked again without a range") << "/wrongRange" << 2 << true;
        // The header promises bytes 1000 to 299999, which is 299000 bytes, while the body has 300.
        QTest::newRow("206 whose length is not its range's") << "/lyingLength" << 1 << false;
        QTest::newRow("206 whose range stops short of the whole") << "/shortRange" << 1 << false;
        QTest::newRow("asked again, a part of the start for the whole") << "/lyingRestart" << 2 << false;
    }
    void continuingAStream()
    {
        QFETCH(QString, route);
        QFETCH(int, requests);
        QFETCH(bool, completes);
        const QString file = path(QStringLiteral("continued.ts"));
        // The held part is the true start of the body, so a correct continuation equals the source
        // byte for byte.
        writeFile(file, m_body.left(1000));
        m_server.clearRequests();
        const RecorderRun run = record(StreamRequest{m_server.url(route), {}, file, 1000});
        QCOMPARE(m_server.requests().size(), requests);
        // The first request asks from the held size on, even where the server then ignores the
        // range.
        QCOMPARE(m_server.requests().first().header("Range"), QByteArray("bytes=1000-"));
        if (!completes) {
            QCOMPARE(run.outcome.kind, StreamOutcome::Kind::failed);
            // An answer that contradicts itself ends in its own error and not in a file that looks
            // complete.
            QVERIFY2(run.outcome.error.contains(QLatin1String("does not add up")), qPrintable(run.outcome.error));
            return;
        }
        QCOMPARE(run.outcome.kind, StreamOutcome::Kind::completed);
        // The size is compared first, since a wrong number says more in a failure than two
        // differing byte arrays do.
        QCOMPARE(readFile(file).size(), m_body.size());
        QCOMPARE(readFile(file), m_body);
    }

    void hlsIsFollowedSegmentBySegment_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("playlist address") << "/hls/index.m3u8";
        // Neither the .ts address nor the text/plain type points to a playlist, so it has to be
        // recognised by its content.
        QTest::newRow("playlist under a stream address") << "/hls/channel.ts";
        // The first segment has the largest signed 64-bit number, and adding 1 for the next would
        // overflow. The later segments must still be fetched, once each and in order.
        QTest::newRow("media sequence at its limit") << "/hls/limit.m3u8";
    }
    void hlsIsFollowedSegmentBySegment()
    {
        QFETCH(QString, route);
        const QString file = path(QStringLiteral("hls.ts"));
        const RecorderRun run = record(StreamRequest{m_server.url(route), {}, file, 0});
        QVERIFY2(run.outcome.kind == StreamOutcome::Kind::completed, qPrintable(run.outcome.error));
        QByteArray segments;
        const QDir dir(TestMedia::path(QStringLiteral("hls")));
        // With an empty base the segment addresses stay relative, so they serve as file names in
        // the media directory.
        const HlsPlaylist playlist = HlsPlaylist::parse(readFile(dir.filePath(QStringLiteral("index.m3u8"))), QUrl());
        // With a single segment neither the order nor the joining would be tested.
        QVERIFY(playlist.segments.size() > 1);
        for (const HlsPlaylist::Segment &segment : playlist.segments)
            segments += readFile(dir.filePath(segment.url.toString()));
        const QByteArray written = readFile(file);
        QCOMPARE(written.size(), segments.size());
        QVERIFY(written == segments);
        QVERIFY(!written.contains("#EXTM3U"));
    }

    // ---- scheduled recordings ----

    void scheduleTick_data()
    {
        // Start and end are seconds relative to the controller's clock.
        QTest::addColumn<int>("startSeconds");
        QTest::addColumn<int>("endSeconds");
        QTest::addColumn<int>("status");
        // The start itself does not yet count as passed, so the entry waits for a later tick.
        QTest::newRow("start equals now: not yet") << 0 << 60 << int(RecordingStatus::pending);
        QTest::newRow("in the future") << 30 << 60 << int(RecordingStatus::pending);
        QTest::newRow("window open") << -30 << 60 << int(RecordingStatus::recording);
        // The window closed before a tick saw it open, so nothing could be recorded and the entry
        // fails.
        QTest::newRow("window passed unseen") << -120 << -60 << int(RecordingStatus::failed);
        // At the exact end the window is no longer open but does not count as passed either, so
        // this tick leaves the entry alone.
        QTest::newRow("ends exactly now") << -120 << 0 << int(RecordingStatus::pending);
    }
    void scheduleTick()
    {
        QFETCH(int, startSeconds);
        QFETCH(int, endSeconds);
        QFETCH(int, status);
        TestStores stores;
        stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), freshFolder());
        // A fixed time, captured by value below, so the rows sit exactly on their borders however
        // long the test takes.
        const QDateTime now(QDate(2026, 12, 14), QTime(20, 30));
        ScheduledRecordingsController controller(ScheduledRecordingsServices{.preferences = stores.preferences, .now = [now] { return now; }});
        controller.addSchedule(ScheduledRecording{.id = QStringLiteral("1"), .channelName = QStringLiteral("News"),
                                                  .streamUrl = m_server.url(QStringLiteral("/live")).toString(),
                                                  .startTime = now.addSecs(startSeconds), .endTime = now.addSecs(endSeconds)});
        controller.checkSchedules();
        // Read with no wait: the tick sets the status itself, before the stream has answered.
        QCOMPARE(int(controller.schedules().first().status), status);
        // The new status must also be in the preferences by then, so a restart right after the
        // tick would find it.
        const auto stored = ScheduledRecording::decodeList(
            stores.preferences.getString(QLatin1String(ScheduledRecordingsController::storageKey)).value_or(QString()).toUtf8());
        QVERIFY(stored);
        QCOMPARE(int(stored.value().first().status), status);
        QCOMPARE(status == int(RecordingStatus::recording), controller.isRecording(QStringLiteral("1")));
    }

    void scheduleRecordsUntilItsEnd()
    {
        TestStores stores;
        const QString folder = freshFolder();
        stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), folder);
        // The controller's clock captures this variable by reference, so assigning to it moves the
        // time forward.
        QDateTime now(QDate(2026, 12, 14), QTime(20, 30));
        ScheduledRecordingsController controller(ScheduledRecordingsServices{.preferences = stores.preferences, .now = [&now] { return now; }});
        Messages messages;
        messages.follow(&controller);
        // Two entries with the same channel and start would get the same file name, which is the
        // case tested here.
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("2")}) {
            controller.addSchedule(ScheduledRecording{.id = id, .channelName = QStringLiteral("A/B: C"),
                                                      .streamUrl = m_server.url(QStringLiteral("/live")).toString(),
                                                      .startTime = now.addSecs(-60), .endTime = now.addSecs(600)});
        }
        controller.checkSchedules();
        // The path appears after the tick, once the recording is under way, so it has to be
        // awaited.
        QTRY_VERIFY(controller.schedules().at(0).savedFilePath.has_value() && controller.schedules().at(1).savedFilePath.has_value());
        const QString first = *controller.schedules().at(0).savedFilePath;
        const QString second = *controller.schedules().at(1).savedFilePath;
        // Stamped with the start of the entry, one minute before the clock's 20:30, and not with
        // the time of the tick.
        QCOMPARE(first, QDir(folder).filePath(QStringLiteral("A_B_ C_20261214_2029.ts")));
        QVERIFY(first != second);
        // The server stops after 5000 bytes without closing, so both recordings are still running
        // here.
        QTRY_COMPARE(QFileInfo(first).size(), 5000);
        QTRY_COMPARE(QFileInfo(second).size(), 5000);
        QVERIFY(messages.contains(QStringLiteral("Scheduled Recording Started|A/B: C")));

        // The windows end at 600 seconds, so at 700 the next tick has to stop both.
        now = now.addSecs(700);
        controller.checkSchedules();
        QCOMPARE(controller.schedules().at(0).status, RecordingStatus::finished);
        QCOMPARE(controller.schedules().at(1).status, RecordingStatus::finished);
        QVERIFY(!controller.isRecording(QStringLiteral("1")));
        QVERIFY(messages.contains(QStringLiteral("Scheduled Recording Finished|A/B: C")));
        // Stopping a running recording keeps what it has written.
        QCOMPARE(readFile(first), m_body.left(5000));
    }

    void scheduleFailures_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("404") << "/missing" << "fresh" << "HTTP 404";
        // An empty folder means that the preference is not set, which is a different case from a
        // folder that is set but gone.
        QTest::newRow("no recordings folder") << "/live" << "" << "Please select a recording path in settings";
        QTest::newRow("recordings folder gone") << "/live" << "/nonexistent/recordings" << "does not exist";
    }
    void scheduleFailures()
    {
        QFETCH(QString, route);
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        TestStores stores;
        // The word fresh is a marker for a new folder; other texts are stored as they are.
        if (!folder.isEmpty())
            stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), folder == QLatin1String("fresh") ? freshFolder() : folder);
        const QDateTime now = QDateTime::currentDateTime();
        ScheduledRecordingsController controller(ScheduledRecordingsServices{.preferences = stores.preferences, .now = [now] { return now; }});
        Messages messages;
        messages.follow(&controller);
        controller.addSchedule(ScheduledRecording{.id = QStringLiteral("1"), .channelName = QStringLiteral("News"),
                                                  .streamUrl = m_server.url(route).toString(),
                                                  .startTime = now.addSecs(-60), .endTime = now.addSecs(600)});
        controller.checkSchedules();
        QTRY_COMPARE(controller.schedules().first().status, RecordingStatus::failed);
        // A failure must not be followed by the message of a normal end.
        QVERIFY(!messages.contains(QStringLiteral("Finished")));
        QVERIFY2(messages.contains(QStringLiteral("Scheduled Recording Failed|News: ")) && messages.contains(reason),
                 qPrintable(messages.shown.join(u'\n')));
        // The list for the interface carries the reason too, so it can still be read after the
        // message has gone.
        QVERIFY(controller.schedulesList().first().toMap().value(QStringLiteral("reason")).toString().contains(reason));
    }

    // A stream the server ends inside its window is had again and appended to, until the window is over.
    void scheduleReconnectsInsideItsWindow()
    {
        TestStores stores;
        stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), freshFolder());
        QDateTime now = QDateTime::currentDateTime();
        // The delay before reconnecting is cut to 1 ms, so that several rounds fit into the test's
        // waiting time.
        ScheduledRecordingsController controller(ScheduledRecordingsServices{
            .preferences = stores.preferences, .now = [&now] { return now; }, .reconnectDelay = 1ms});
        Messages messages;
        messages.follow(&controller);
        controller.addSchedule(ScheduledRecording{.id = QStringLiteral("1"), .channelName = QStringLiteral("News"),
                                                  .streamUrl = m_server.url(QStringLiteral("/short")).toString(),
                                                  .startTime = now.addSecs(-60), .endTime = now.addSecs(600)});
        controller.checkSchedules();
        QTRY_VERIFY(controller.schedules().first().savedFilePath.has_value());
        const QString file = *controller.schedules().first().savedFilePath;
        // The server gives 5000 bytes per request, so 15000 need three, that is two reconnects.
        QTRY_VERIFY(QFileInfo(file).size() >= 15000);
        QCOMPARE(controller.schedules().first().status, RecordingStatus::recording);
        now = now.addSecs(700);
        controller.checkSchedules();
        QCOMPARE(controller.schedules().first().status, RecordingStatus::finished);
        const QByteArray written = readFile(file);
        // Whole answers were joined: the size divides by 5000, and for 15000 bytes the content is
        // the first 5000 repeated three times.
        QCOMPARE(written.size() % 5000, 0);
        QCOMPARE(written, m_body.left(5000).repeated(written.size() / 5000));
        // count() compares whole lines. A reconnect goes on with the same recording and must not
        // announce a new one.
        QCOMPARE(messages.shown.count(QStringLiteral("Scheduled Recording Started|News")), 1);
    }

    void deletingARecordingEntryKeepsItsFile()
    {
        TestStores stores;
        stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), freshFolder());
        const QDateTime now = QDateTime::currentDateTime();
        ScheduledRecordingsController controller(ScheduledRecordingsServices{.preferences = stores.preferences, .now = [now] { return now; }});
        Messages messages;
        messages.follow(&controller);
        controller.addSchedule(ScheduledRecording{.id = QStringLiteral("1"), .channelName = QStringLiteral("News"),
                                                  .streamUrl = m_server.url(QStringLiteral("/live")).toString(),
                                                  .startTime = now.addSecs(-60), .endTime = now.addSecs(600)});
        controller.checkSchedules();
        QTRY_VERIFY(controller.schedules().first().savedFilePath.has_value());
        const QString file = *controller.schedules().first().savedFilePath;
        QTRY_COMPARE(QFileInfo(file).size(), 5000);
        // The entry is deleted while its recording is still running, so deleting has to stop the
        // stream as well.
        controller.deleteSchedule(QStringLiteral("1"));
        QVERIFY(controller.schedules().isEmpty());
        QVERIFY(!controller.isRecording(QStringLiteral("1")));
        // The list entry goes, but the recorded bytes belong to the user and stay on disk.
        QCOMPARE(QFileInfo(file).size(), 5000);
        QVERIFY(!messages.contains(QStringLiteral("Finished")));
        // An emptied list is stored as an empty array, so a restart does not bring the entry back.
        QCOMPARE(stores.preferences.getString(QLatin1String(ScheduledRecordingsController::storageKey)), QStringLiteral("[]"));
    }

    void aRecordingCutByTheEndOfTheApplicationIsInterrupted()
    {
        TestStores stores;
        // The first entry is stored as recording, the state in which a run that ended early leaves
        // it. The second has no status and reads as pending.
        stores.preferences.setString(QLatin1String(ScheduledRecordingsController::storageKey),
                                     QStringLiteral(R"([{"id":"1","channelName":"A","streamUrl":"","startTime":1,"endTime":2,"status":1},)"
                                                    R"({"id":"2","channelName":"B","streamUrl":"","startTime":1,"endTime":2}])"));
        ScheduledRecordingsController controller(ScheduledRecordingsServices{.preferences = stores.preferences});
        // Nothing can be recording straight after loading, so a stored recording status turns into
        // interrupted; a pending entry is left as it is.
        controller.loadSchedules();
        QCOMPARE(controller.schedules().size(), 2);
        QCOMPARE(controller.schedules().at(0).status, RecordingStatus::interrupted);
        QCOMPARE(controller.schedules().at(1).status, RecordingStatus::pending);
        // The corrected status, number 4, is written back while loading and does not wait for a
        // later change.
        QVERIFY(stores.preferences.getString(QLatin1String(ScheduledRecordingsController::storageKey))->contains(QLatin1String("\"status\":4")));
        // A tick does not pick up an interrupted entry again.
        controller.checkSchedules();
        QCOMPARE(controller.schedules().at(0).status, RecordingStatus::interrupted);

        // A list that cannot be read gives an empty schedule and not a partly filled one.
        stores.preferences.setString(QLatin1String(ScheduledRecordingsController::storageKey),
                                     QStringLiteral(R"([{"id":"1","startTime":"soon","endTime":2}])"));
        ScheduledRecordingsController broken(ScheduledRecordingsServices{.preferences = stores.preferences});
        broken.loadSchedules();
        QVERIFY(broken.schedules().isEmpty());
    }

    void addDialogChecksItsChoice_data()
    {
        QTest::addColumn<QVariantMap>("channel");
        // Minutes from 20:30:00. A negative end stands for one that was not chosen.
        QTest::addColumn<int>("startMinutes");
        QTest::addColumn<int>("endMinutes");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        // The number 7 is expected again in the saved entry's source.
        const QVariantMap news{{QStringLiteral("streamId"), 7}, {QStringLiteral("name"), QStringLiteral("News")}};
        QTest::newRow("no channel") << QVariantMap() << 0 << 60 << "fresh" << "Please select a channel";
        QTest::newRow("no end") << news << 0 << -1 << "fresh" << "Please select start and end times";
        QTest::newRow("end equals start") << news << 10 << 10 << "fresh" << "End time must be after start time";
        QTest::newRow("end before start") << news << 10 << 5 << "fresh" << "End time must be after start time";
        QTest::newRow("start passed") << news << -5 << 60 << "fresh" << "The start time has passed";
        QTest::newRow("no recordings folder") << news << 10 << 70 << "" << "Please select a recording path in settings";
        QTest::newRow("read-only recordings folder") << news << 10 << 70 << "read-only" << "is not writable";
        QTest::newRow("good") << news << 10 << 70 << "fresh" << "Recording scheduled for News";
        // The start is 20:30:00 and the clock shows 20:30:40. It has passed by 40 seconds but lies
        // in the current minute, and a picker that works in minutes cannot offer a later "now", so
        // it is accepted.
        QTest::newRow("starting this minute") << news << 0 << 70 << "fresh" << "Recording scheduled for News";
    }
    void addDialogChecksItsChoice()
    {
        QFETCH(QVariantMap, channel);
        QFETCH(int, startMinutes);
        QFETCH(int, endMinutes);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        TestStores stores;
        // Made for each row, but named in the preferences only where the row has a folder.
        const QString recordings = freshFolder();
        if (!folder.isEmpty())
            stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), recordings);
        // Has to live until the end of the test, because the folder becomes writable again when
        // the guard goes.
        const ReadOnlyFolder readOnly(folder == QLatin1String("read-only") ? recordings : QString());
        if (folder == QLatin1String("read-only") && !readOnly.made)
            QSKIP("this file system cannot make a folder read-only for root (no chattr +i)");
        const QDateTime now(QDate(2026, 12, 14), QTime(20, 30, 40));
        FixedLiveStreams streams(5);
        ScheduledRecordingsController controller(ScheduledRecordingsServices{
            .preferences = stores.preferences, .streams = &streams, .now = [now] { return now; }});
        Messages messages;
        messages.follow(&controller);
        QSignalSpy saved(&controller, &ScheduledRecordingsController::scheduleSaved);
        const QDateTime minute(now.date(), QTime(20, 30));
        // An invalid QVariant is how a missing choice reaches the controller.
        const QVariant end = endMinutes < 0 ? QVariant() : QVariant(minute.addSecs(endMinutes * 60));
        controller.saveSchedule(channel, minute.addSecs(startMinutes * 60), end);
        // The answer may come later, after the stream source has been asked, so the first message
        // is awaited.
        QTRY_VERIFY(!messages.shown.isEmpty());
        QVERIFY2(messages.contains(message), qPrintable(messages.shown.join(u'\n')));
        // The one message of success starts with "Recording", so the text itself tells which
        // outcome the row expects.
        const bool good = message.startsWith(QLatin1String("Recording"));
        QCOMPARE(saved.size(), good ? 1 : 0);
        QCOMPARE(controller.schedules().size(), good ? 1 : 0);
        if (good) {
            // Account 5 comes from the streams object and stream 7 from the chosen channel. The
            // entry keeps these and not just a finished address.
            QCOMPARE(controller.schedules().first().source, std::optional(LiveStreamSource{5, 7, QStringLiteral("ts")}));
            // The id is the clock's time in milliseconds, which is why the clock is fixed.
            QCOMPARE(controller.schedules().first().id, QString::number(now.toMSecsSinceEpoch()));
        }
    }

    // The preferences file keeps what rebuilds the address, not the account's user name and password;
    // the entry records from its own account even when another one is signed in by then.
    void aScheduledChannelKeepsItsCredentialsOutOfThePreferences()
    {
        TestStores stores;
        stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), freshFolder());
        BoxStore boxes(stores.dir.filePath(QStringLiteral("boxes")));
        QVERIFY(boxes.init());
        // The box has to be open before RecordBox can be put on top of it.
        QVERIFY(boxes.open(QString::fromLatin1(usersBoxName), QByteArray(32, 'k')));
        RecordBox<UserAdapter> users(boxes.box(QString::fromLatin1(usersBoxName)));
        // The trailing slash is taken off the address, since the path put after it starts with one
        // of its own.
        QVERIFY(users.put(41, User{.id = 41, .name = QStringLiteral("Panel"), .username = QStringLiteral("alice"),
                                   .password = QStringLiteral("s3cret"), .url = m_server.url(QString()).toString(QUrl::StripTrailingSlash)}));
        // The second account points to an address where nothing answers, so a recording that used
        // it by mistake would fail.
        QVERIFY(users.put(42, User{.id = 42, .name = QStringLiteral("List"), .url = QStringLiteral("http://127.0.0.1:1/l.m3u"),
                                   .sourceType = SourceType::m3uUrl}));
        const CredentialsStore credentials(stores.storage, stores.preferences);
        QVERIFY(QCoro::waitFor(credentials.saveCurrentUserId(41)));
        // The path holds the first account's name and password, so it is reached only if the
        // address is rebuilt from that account.
        m_server.route("GET", QStringLiteral("/live/alice/s3cret/7.ts"),
                       FixtureResponse{.body = m_body, .dropAfterBytes = 5000, .cut = FixtureResponse::Cut::stall});
        QDateTime now(QDate(2026, 12, 14), QTime(20, 30));
        AccountLiveStreams streams(stores.storage, stores.preferences, boxes);
        const ScheduledRecordingsServices services{
            .preferences = stores.preferences, .streams = &streams, .now = [&now] { return now; }};
        ScheduledRecordingsController controller(services);
        // The stream id arrives as text here and as a number in the test above; both are stored as
        // a number.
        controller.saveSchedule({{QStringLiteral("streamId"), QStringLiteral("7")}, {QStringLiteral("name"), QStringLiteral("News")}},
                                now.addSecs(60), now.addSecs(600));
        QTRY_COMPARE(controller.schedules().size(), 1);
        const QString stored = stores.preferences.getString(QLatin1String(ScheduledRecordingsController::storageKey)).value_or(QString());
        QVERIFY2(!stored.contains(QLatin1String("s3cret")) && !stored.contains(QLatin1String("alice")), qPrintable(stored));
        // What is stored is enough to build the address again: which account, which stream and
        // which container.
        QVERIFY2(stored.contains(QLatin1String(R"("accountId":41,"streamId":7,"extension":"ts")")), qPrintable(stored));

        // Signs in the other account before the recording is due, so the entry's own account has
        // to be used and not the current one.
        QVERIFY(QCoro::waitFor(credentials.saveCurrentUserId(42)));
        // A second controller on the same stores acts as the application after a restart, knowing
        // nothing but what was saved.
        ScheduledRecordingsController restarted(services);
        restarted.loadSchedules();
        // 120 seconds on, the clock lies inside the window, which runs from 60 to 600.
        now = now.addSecs(120);
        restarted.checkSchedules();
        QTRY_VERIFY(restarted.schedules().first().savedFilePath.has_value());
        QTRY_COMPARE(QFileInfo(*restarted.schedules().first().savedFilePath).size(), 5000);
        // The stream is still open in silence, so the recording is closed here while the stores it
        // uses exist.
        restarted.onClose();
    }

    // ---- downloads ----

    void downloadCompletes()
    {
        DownloadManager downloads(0ms);
        Messages messages;
        messages.follow(&downloads);
        QSignalSpy ended(&downloads, &DownloadManager::downloadEnded);
        const QString url = m_server.url(QStringLiteral("/full")).toString();
        const QString file = path(QStringLiteral("movie.mp4"));
        QFile::remove(file);
        QSignalSpy asked(&downloads, &DownloadManager::savePathRequested);
        // For an address that is not being downloaded this only asks where to save; the transfer
        // starts with startDownload() and the chosen path.
        downloads.saveVideoDownload(url, QStringLiteral("movie.mp4"));
        QCOMPARE(asked.size(), 1);
        // The target may be a file address, as a file dialog gives it, or a plain path, as other
        // tests pass it.
        downloads.startDownload(url, QStringLiteral("movie.mp4"), QUrl::fromLocalFile(file).toString());
        // Active from the call on, before the server has answered, so a second request for it can
        // be noticed at once.
        QVERIFY(downloads.isActive(url));
        QTRY_VERIFY(!downloads.isActive(url));
        QCOMPARE(readFile(file), m_body);
        QVERIFY(messages.contains(QStringLiteral("Success|Video downloaded successfully to:\n") + file));
        // The end is told once, with the address as its first argument.
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toString(), url);
    }

    void downloadFailures_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("error");
        QTest::newRow("404") << "/missing" << "Failed to download video: HTTP 404";
        QTest::newRow("cut off") << "/cut" << "Failed to download video: The connection closed after 1000 of 300000 bytes";
    }
    void downloadFailures()
    {
        QFETCH(QString, route);
        QFETCH(QString, error);
        DownloadManager downloads(0ms);
        Messages messages;
        messages.follow(&downloads);
        const QString url = m_server.url(route).toString();
        const QString file = path(QStringLiteral("failed.mp4"));
        QFile::remove(file);
        downloads.startDownload(url, QString(), file);
        QTRY_VERIFY(!downloads.isActive(url));
        QVERIFY2(messages.contains(QStringLiteral("Error|") + error), qPrintable(messages.shown.join(u'\n')));
        QVERIFY(!messages.contains(QStringLiteral("Success")));
        // The bytes that did arrive are in the partial file and not under the final name, so an
        // incomplete film cannot be taken for a whole one.
        QVERIFY(!QFile::exists(file));
    }

    // A new download replaces a file that is there; only this download's own partial file is continued.
    void downloadIntoAFileThatExists_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("partial");
        // Longer than the 300000 bytes served: writing over it without replacing it would leave
        // 100000 old bytes at the end.
        QTest::newRow("a longer file of another title") << 400000 << 0;
        QTest::newRow("a shorter file of another title") << 1000 << 0;
        QTest::newRow("this download's partial file, left by an earlier run") << 0 << 1000;
    }
    void downloadIntoAFileThatExists()
    {
        QFETCH(int, existing);
        QFETCH(int, partial);
        DownloadManager downloads(0ms);
        Messages messages;
        messages.follow(&downloads);
        const QString url = m_server.url(QStringLiteral("/ranged")).toString();
        const QString file = path(QStringLiteral("existing.mp4"));
        QFile::remove(file);
        if (existing > 0)
            writeFile(file, QByteArray(existing, 'z'));
        // The partial name is made from the target and the address together, so it belongs to this
        // download and not just to this file name.
        if (partial > 0)
            writeFile(DownloadManager::partialPath(file, url), m_body.left(partial));
        m_server.clearRequests();
        downloads.startDownload(url, QStringLiteral("Film.mp4"), file);
        QTRY_VERIFY(!downloads.isActive(url));
        QVERIFY2(messages.contains(QStringLiteral("Success|")), qPrintable(messages.shown.join(u'\n')));
        QCOMPARE(readFile(file), m_body);
        // The partial file has become the final one and must not stay beside it.
        QVERIFY(!QFile::exists(DownloadManager::partialPath(file, url)));
        QCOMPARE(m_server.requests().size(), 1);
        // An existing file under the final name is not continued, so no range is asked. A partial
        // file of 1000 bytes asks for bytes=1000- instead.
        QCOMPARE(m_server.requests().first().header("Range"),
                 partial > 0 ? QByteArray("bytes=") + QByteArray::number(partial) + '-' : QByteArray());
    }

    void proposedFileNames_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("proposed");
        // The title is cleaned like a recording's, and the container is taken from the end of the
        // address.
        QTest::newRow("a title, the address's container") << "Sport: Live/HD" << "http://h/movie/u/p/7.mkv" << "Sport_ Live_HD.mkv";
        // A name that already has a container keeps it, although the address ends in mkv.
        QTest::newRow("a file name") << "Film.mp4" << "http://h/movie/u/p/7.mkv" << "Film.mp4";
        // The address ends in a query and shows no container, so mp4 is assumed.
        QTest::newRow("no container in the address") << "Film" << "http://h/play?id=7" << "Film.mp4";
        QTest::newRow("no title") << "" << "http://h/movie/u/p/7.ts" << "video_download.ts";
    }
    void proposedFileNames()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, url);
        QFETCH(QString, proposed);
        QCOMPARE(DownloadManager::proposedFileName(suggested, url), proposed);
    }

    // The download folder's picker asks nothing about a file already there: it is kept.
    void freePathsInTheChosenFolder_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("empty folder") << QStringList{} << "Film.mp4" << "Film.mp4";
        QTest::newRow("name taken") << QStringList{"Film.mp4"} << "Film.mp4" << "Film (2).mp4";
        // The first free number is taken: 2 is in use, so 3.
        QTest::newRow("numbers taken") << QStringList{"Film.mp4", "Film (2).mp4"} << "Film.mp4" << "Film (3).mp4";
        // A partial file does not occupy the name, so the download that left it gets the same
        // target again and can go on from it.
        QTest::newRow("only a partial file") << QStringList{"Film.mp4.0badf00d.part"} << "Film.mp4" << "Film.mp4";
        // The number goes before the last dot, so the dot inside the title is not taken for the
        // start of the suffix.
        QTest::newRow("dots in the title") << QStringList{"Dr. No.mkv"} << "Dr. No.mkv" << "Dr. No (2).mkv";
    }
    void freePathsInTheChosenFolder()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, fileName);
        QFETCH(QString, chosen);
        const QString folder = freshFolder();
        for (const QString &name : present) {
            QFile file(QDir(folder).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(DownloadManager::freePathIn(QUrl::fromLocalFile(folder), fileName), QDir(folder).filePath(chosen));
    }

    // Pausing stops the transfer itself while the server would go on sending; resuming asks for
    // the rest from the bytes held and the whole matches the source.
    void pauseAndResume()
    {
        DownloadManager downloads(0ms);
        Messages messages;
        messages.follow(&downloads);
        const QString url = m_endless.url().toString();
        const QString file = path(QStringLiteral("paused.mp4"));
        const QString partial = DownloadManager::partialPath(file, url);
        // Both files are removed first; a partial file from before would turn the first request
        // into a resumed one.
        QFile::remove(file);
        QFile::remove(partial);
        m_endless.ranges.clear();
        downloads.startDownload(url, QStringLiteral("Film.mp4"), file);
        // Waits for one of the sixteen megabytes, so the pause falls into a running transfer.
        QTRY_VERIFY(QFileInfo(partial).size() > 1024 * 1024);
        downloads.pause(url);
        QVERIFY(downloads.isPaused(url));
        // Read straight after pause(), without waiting, and compared again below: nothing may be
        // written after pause() has returned.
        const qint64 held = QFileInfo(partial).size();
        QVERIFY(held < EndlessServer::length);
        // The connection itself must go. Merely not reading would leave the server holding it for
        // the whole pause.
        QTRY_COMPARE(m_endless.open, 0);
        QCOMPARE(QFileInfo(partial).size(), held);
        // Progress is the held share of the whole. One byte is about 6e-8 of it, so the tolerance
        // of 1e-9 allows no byte of difference.
        QTRY_VERIFY(qAbs(downloads.progressOf(url) - double(held) / EndlessServer::length) < 1e-9);

        QSignalSpy asked(&downloads, &DownloadManager::savePathRequested);
        // Saving the same address again resumes a paused download. It asks for no path, because
        // the target is already known.
        downloads.saveVideoDownload(url, QStringLiteral("Film.mp4"));
        QCOMPARE(asked.size(), 0);
        QVERIFY(!downloads.isPaused(url));
        // Now the download is running, so the same call changes nothing and only says so.
        downloads.saveVideoDownload(url, QStringLiteral("Film.mp4"));
        QVERIFY(messages.contains(QStringLiteral("Download|This file is already downloading in the background.")));
        QTRY_VERIFY_WITH_TIMEOUT(!downloads.isActive(url), 20000);
        // One entry: the first request had no range, and the resumed one started exactly at the
        // held size.
        QCOMPARE(m_endless.ranges, QStringList{QString::number(held)});
        QVERIFY2(messages.contains(QStringLiteral("Success|")), qPrintable(messages.shown.join(u'\n')));
        const QByteArray written = readFile(file);
        QCOMPARE(written.size(), EndlessServer::length);
        // Compared byte by byte, so that a failure names the first offset that differs. A wrong
        // join would show at the held size.
        for (qint64 i = 0; i < written.size(); ++i) {
            if (written[i] != endlessByte(i))
                QFAIL(qPrintable(QStringLiteral("byte %1 differs").arg(i)));
        }
    }

    void cancellingKeepsThePartialFile()
    {
        DownloadManager downloads(0ms);
        Messages messages;
        messages.follow(&downloads);
        const QString url = m_server.url(QStringLiteral("/live")).toString();
        const QString file = path(QStringLiteral("cancelled.mp4"));
        const QString partial = DownloadManager::partialPath(file, url);
        QFile::remove(partial);
        downloads.startDownload(url, QString(), file);
        // The server falls silent after 5000 bytes, so the download is still active when it is
        // paused and cancelled.
        QTRY_COMPARE(QFileInfo(partial).size(), 5000);
        downloads.pause(url);
        // Cancelling has to work from the paused state too, where no transfer is left to stop.
        downloads.cancel(url);
        QVERIFY(!downloads.isActive(url));
        // No title was given, so the message uses video.mp4 as the name.
        QVERIFY(messages.contains(QStringLiteral("Cancelled|Download of video.mp4 was cancelled.")));
        // The bytes are kept, so that a later download of the same address to the same place can
        // go on from them.
        QCOMPARE(QFileInfo(partial).size(), 5000);
    }

    void twoDownloadsNeverShareAFile()
    {
        DownloadManager downloads(0ms);
        Messages messages;
        messages.follow(&downloads);
        const QString file = path(QStringLiteral("shared.mp4"));
        // The first stream does not finish, so the file is still in use when the second download
        // asks for it.
        downloads.startDownload(m_server.url(QStringLiteral("/live")).toString(), QString(), file);
        downloads.startDownload(m_server.url(QStringLiteral("/full")).toString(), QString(), file);
        // The second is refused before it becomes a download, and the first goes on undisturbed.
        QCOMPARE(downloads.urls().size(), 1);
        QVERIFY(messages.contains(QStringLiteral("another download writes to this file")));
        downloads.cancel(downloads.urls().first());
    }

    // ---- what the three writers tell when the file or the server fails them ----

    void writerOutcomes_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("message");
        // A text that must not appear, so a writer that reports both a failure and a success is
        // caught.
        QTest::addColumn<QString>("never");
        const QString started = QStringLiteral("Started");
        QTest::newRow("instant, read-only folder") << "instant" << "read-only folder" << "/live"
                                                   << "Error|Failed to start recording: The folder " << started;
        QTest::newRow("instant, full disk") << "instant" << "full disk" << "/live" << "Error|Recording failed: The disk is full" << "Saved:";
        // An instant recording has no planned end, so a stream that ends is a normal stop with a
        // saved file. A scheduled one still has time left in its window then and has to reconnect.
        QTest::newRow("instant, early end") << "instant" << "" << "/short" << "Recording Stopped|Saved: News_" << "Error";
        QTest::newRow("scheduled, read-only folder") << "scheduled" << "read-only folder" << "/live"
                                                     << "Scheduled Recording Failed|News: The folder " << started;
        QTest::newRow("scheduled, full disk") << "scheduled" << "full disk" << "/live"
                                              << "Scheduled Recording Interrupted|News: The disk is full" << "Finished";
        // The reconnect meets a 404 after 5000 bytes were recorded, so the entry is interrupted.
        // Without recorded bytes the same 404 makes it failed, as in scheduleFailures_data().
        QTest::newRow("scheduled, early end") << "scheduled" << "" << "/endsEarly"
                                              << "Scheduled Recording Interrupted|News: HTTP 404" << "Finished";
        QTest::newRow("download, read-only folder") << "download" << "read-only folder" << "/full"
                                                    << "Error|Failed to download video: The folder " << "Success";
        QTest::newRow("download, full disk") << "download" << "full disk" << "/live" << "Error|Failed to download video: The disk is full"
                                             << "Success";
        QTest::newRow("download, early end") << "download" << "" << "/cut"
                                             << "Error|Failed to download video: The connection closed after 1000 of 300000 bytes" << "Success";
        QTest::newRow("download, lying range answer") << "download" << "partial" << "/lyingLength"
                                                      << "Error|Failed to download video: The server's partial answer does not add up" << "Success";
        QTest::newRow("download, existing file") << "download" << "existing file" << "/ranged" << "Success|Video downloaded successfully to:"
                                                 << "Error";
    }
    void writerOutcomes()
    {
        QFETCH(QString, writer);
        QFETCH(QString, condition);
        QFETCH(QString, route);
        QFETCH(QString, message);
        QFETCH(QString, never);
        const QString folder = freshFolder();
        const ReadOnlyFolder readOnly(condition == QLatin1String("read-only folder") ? folder : QString());
        if (condition == QLatin1String("read-only folder") && !readOnly.made)
            QSKIP("this file system cannot make a folder read-only for root (no chattr +i)");
        // The disk is full where the writer's own path leads: made once it chose its path, before it opens it.
        const auto fillDisk = [&condition](const QString &path) {
            // A symbolic link to /dev/full can be opened like a file, but writing to it fails as
            // on a full disk.
            if (condition == QLatin1String("full disk"))
                QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
        };
        int served = 0;
        // The first request gets 5000 bytes and a proper end, and later ones a 404, so the
        // recorder has something on disk when it is turned away.
        m_server.route("GET", QStringLiteral("/endsEarly"), [&](const RecordedRequest &) {
            return served++ == 0 ? FixtureResponse{.body = m_body.left(5000)} : FixtureResponse{.status = 404, .body = "gone"};
        });
        const QString url = m_server.url(route).toString();
        Messages messages;
        QString file;
        if (writer == QLatin1String("instant")) {
            PlayerRig rig;
            rig.stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), folder);
            const QDateTime at(QDate(2026, 12, 14), QTime(20, 30, 5));
            InstantRecording recording(InstantRecordingServices{rig.stores.preferences, rig.player, [at] { return at; }});
            rig.player.setLiveRecording(&recording);
            messages.follow(&recording);
            // Not waited for, because the test does not need the stream to open. It needs the
            // address that the player has taken over, which the next line awaits.
            Async::fireAndForget(rig.player.playStream(url, QStringLiteral("News")));
            QTRY_VERIFY(!rig.player.currentUrl().isEmpty());
            QVERIFY(recording.startLiveRecording());
            // Works out the writer's file name from the same fixed time, so that the link can be
            // put in its place before the event loop runs again.
            file = QDir(folder).filePath(QStringLiteral("News_20261214_203005.ts"));
            fillDisk(file);
            QTRY_VERIFY_WITH_TIMEOUT(messages.contains(message), 10000);
            QTRY_VERIFY(!rig.player.isRecording());
        } else if (writer == QLatin1String("scheduled")) {
            TestStores stores;
            stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), folder);
            const QDateTime now = QDateTime::currentDateTime();
            ScheduledRecordingsController controller(ScheduledRecordingsServices{
                .preferences = stores.preferences, .now = [now] { return now; }, .reconnectDelay = 1ms});
            messages.follow(&controller);
            const QDateTime start = now.addSecs(-60);
            controller.addSchedule(ScheduledRecording{.id = QStringLiteral("1"), .channelName = QStringLiteral("News"),
                                                      .streamUrl = url, .startTime = start, .endTime = now.addSecs(600)});
            controller.checkSchedules();
            // Built from the entry's start, as the controller does, so the link lies on the path
            // it has chosen.
            file = QDir(folder).filePath(QStringLiteral("News_") + RecordingFileName::minuteStamp(start) + QStringLiteral(".ts"));
            fillDisk(file);
            QTRY_VERIFY_WITH_TIMEOUT(messages.contains(message), 10000);
            const RecordingStatus status = controller.schedules().first().status;
            // Which of the two depends on whether bytes were recorded; the message already tells
            // them apart, so either is accepted here.
            QVERIFY(status == RecordingStatus::failed || status == RecordingStatus::interrupted);
            QVERIFY(!controller.isRecording(QStringLiteral("1")));
            const QString reason = controller.reasonOf(QStringLiteral("1"));
            // The stored reason and the one shown must be the same text.
            QVERIFY(!reason.isEmpty() && messages.contains(QStringLiteral("|News: ") + reason));
            // The text of the 404 answer must not end up in the recording.
            if (route == QLatin1String("/endsEarly"))
                QCOMPARE(readFile(file), m_body.left(5000));
        } else {
            DownloadManager downloads(0ms);
            messages.follow(&downloads);
            file = QDir(folder).filePath(QStringLiteral("film.mp4"));
            // A held part makes the download ask for a range, and that request gets the answer
            // with the wrong length.
            if (condition == QLatin1String("partial"))
                writeFile(DownloadManager::partialPath(file, url), m_body.left(1000));
            if (condition == QLatin1String("existing file"))
                writeFile(file, QByteArray(400000, 'z'));
            downloads.startDownload(url, QStringLiteral("Film.mp4"), file);
            // A download writes to its partial path first, so the full disk has to be placed there
            // and not at the final name.
            fillDisk(DownloadManager::partialPath(file, url));
            QTRY_VERIFY(!downloads.isActive(url));
            // The 400000 old bytes are replaced as a whole, with nothing of them left at the end.
            if (condition == QLatin1String("existing file"))
                QCOMPARE(readFile(file), m_body);
        }
        QVERIFY2(messages.contains(message), qPrintable(messages.shown.join(u'\n')));
        QVERIFY2(!messages.contains(never), qPrintable(messages.shown.join(u'\n')));
    }

    // ---- instant recording ----

    void instantRecordingGivesAPlayableFile()
    {
        PlayerRig rig;
        const QString folder = freshFolder();
        rig.stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), folder);
        const QDateTime at(QDate(2026, 12, 14), QTime(20, 30, 5));
        InstantRecording recording(InstantRecordingServices{rig.stores.preferences, rig.player, [at] { return at; }});
        rig.player.setLiveRecording(&recording);
        Messages messages;
        messages.follow(&recording);
        const QUrl clip = m_server.url(QStringLiteral("/clip.ts"));
        // Waits until the player has opened the clip, so that the recording starts from a known
        // current address.
        QVERIFY(QCoro::waitFor(rig.player.playStream(clip.toString(), QStringLiteral("Sport: Live/HD"))));
        rig.player.toggleLiveRecording();
        // The clip ends quickly: the recording stops by itself with the file complete.
        QTRY_VERIFY(messages.contains(QStringLiteral("Recording Stopped|Saved: Sport_ Live_HD_20261214_203005.ts")));
        QVERIFY(messages.contains(QStringLiteral("Recording Started|Saving to: Sport_ Live_HD_20261214_203005.ts")));
        QVERIFY(!rig.player.isRecording());
        const QString file = QDir(folder).filePath(QStringLiteral("Sport_ Live_HD_20261214_203005.ts"));
        // The recorder fetches the stream on its own from the beginning, so the file equals the
        // source however far playback had come.
        QCOMPARE(readFile(file), readFile(TestMedia::path(QStringLiteral("clip.ts"))));
        // The recording is served and played like any other stream, which shows that it is a
        // playable file and not just the right number of bytes.
        m_server.routeFile(QStringLiteral("/recorded.ts"), file);
        const Result<void> opened =
            QCoro::waitFor(rig.player.playStream(m_server.url(QStringLiteral("/recorded.ts")).toString(), QStringLiteral("recorded")));
        QVERIFY2(opened, qPrintable(opened.error()));
        QTRY_VERIFY(rig.player.engine().duration() > 1);
    }

    void zappingStopsTheInstantRecording()
    {
        PlayerRig rig;
        rig.stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), freshFolder());
        InstantRecording recording(InstantRecordingServices{rig.stores.preferences, rig.player});
        rig.player.setLiveRecording(&recording);
        Messages messages;
        messages.follow(&recording);
        // Addresses and names run in parallel. The first name is empty, so the recording falls
        // back to a name starting with LiveTV_.
        rig.player.setLiveChannelList({m_server.url(QStringLiteral("/live")).toString(), m_server.url(QStringLiteral("/clip.ts")).toString()},
                                      {QString(), QStringLiteral("Two")});
        // Sets where zapping starts from: the next channel after index 0 is the clip.
        rig.player.setPlayerChannelIndex(0);
        // The player need not open the stream: the recording follows its address.
        Async::fireAndForget(rig.player.playStream(m_server.url(QStringLiteral("/live")).toString(), QString()));
        QVERIFY(recording.startLiveRecording());
        // One recording at a time: a second start is refused and leaves the first one running.
        QVERIFY(!recording.startLiveRecording());
        QTRY_VERIFY(rig.player.isRecording());
        QVERIFY(rig.player.recordingPath().contains(QLatin1String("LiveTV_")));
        Async::fireAndForget(rig.player.nextChannel());
        // Checked without waiting, so the recording has to stop within the call to nextChannel(),
        // before that task first suspends. Otherwise the old channel would go on recording after
        // the switch.
        QVERIFY(!rig.player.isRecording());
        QCOMPARE(rig.player.recordingPath(), QString());
        QVERIFY(messages.contains(QStringLiteral("Recording Stopped|Saved: LiveTV_")));
    }

    void instantRecordingRefusals()
    {
        PlayerRig rig;
        InstantRecording recording(InstantRecordingServices{rig.stores.preferences, rig.player});
        Messages messages;
        messages.follow(&recording);
        // Neither a folder nor a stream is there, and the message names the folder, so the folder
        // is checked first.
        QVERIFY(!recording.startLiveRecording());
        QVERIFY(messages.contains(QStringLiteral("Error|Please select a recording path in settings")));
        rig.stores.preferences.setString(QLatin1String(RecordingsFolder::preferenceKey), freshFolder());
        // With the folder set, the missing stream is the remaining reason: nothing has been
        // played, so there is no address to record.
        QVERIFY(!recording.startLiveRecording());
        QVERIFY(messages.contains(QStringLiteral("Error|Cannot determine stream URL.")));
    }
};

QTEST_MAIN(TestRecordings)
#include "test_recordings.moc"

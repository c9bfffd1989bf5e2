/*
 * Runs the genre service against a local HTTP server and a temporary folder, and checks what it
 * keeps from each answer. A refresh asks the version route, compares last_modified with the
 * version in the preferences, and then downloads the linked file, reads the one on disk or loads
 * nothing. Titles are looked up afterwards through a normalised key. Each test that refreshes
 * builds its own Setup, and start() has to succeed before the service pointer may be used.
 */
#include "core/storage/preferences.h"
#include "core/vod/advanced_genres_setting.h"
#include "fixtures/http_fixture_server.h"
#include "vod/tmdb_genres_service.h"

#include <QCoroTask>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The keys are already in the form genreKey() gives, since lookups go by normalised title. One
// value is a number on purpose: the title N has to read back as the text 7.
const QByteArray goodFile = R"({"thedarkknight":"Action, Crime","lost":"Drama","فيلم":"دراما","n":7})";
// Shares its key with goodFile under another value, so one lookup tells which of the two files was
// loaded.
const QByteArray oldFile = R"({"thedarkknight":"Old"})";

QByteArray versionRecord(qint64 modified, const QString &url)
{
    return QJsonDocument(QJsonObject{{"success", true}, {"last_modified", modified}, {"download_url", url}}).toJson();
}
} // namespace

class TestTmdbGenresService : public QObject
{
    Q_OBJECT

private:
    // Acts as the settings object too: it hands itself to the service, so changing enabled later
    // reaches a service that already exists. Member order matters: dir comes before preferences,
    // whose path it supplies, and service is last, so it is destroyed before the client it was
    // given.
    struct Setup : AdvancedGenresSetting
    {
        QTemporaryDir dir;
        HttpFixtureServer server;
        Preferences preferences{dir.filePath(QStringLiteral("prefs.ini"))};
        std::unique_ptr<ApiClient> client;
        bool enabled{true};
        std::unique_ptr<TmdbGenresService> service;

        bool start()
        {
            if (!dir.isValid() || !server.start())
                return false;
            client = std::make_unique<ApiClient>(BackendConfig(server.url().adjusted(QUrl::StripTrailingSlash), {}));
            service = std::make_unique<TmdbGenresService>(
                TmdbGenresService::Services{*client, preferences, this, dir.path()});
            return true;
        }
        bool enableAdvancedTmdbGenres() const override { return enabled; }
        QString fileUrl() const { return server.url(QStringLiteral("/files/genres.json")).toString(); }
        // A failed QVERIFY leaves this helper, not the test that called it. The bytes are on disk
        // once the file object goes out of scope and closes.
        void writeFile(const QByteArray &bytes)
        {
            QFile file(service->genresFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QByteArray storedFile() const
        {
            QFile file(service->genresFile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
    };

private Q_SLOTS:
    void genreKeys_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");
        QTest::newRow("year in brackets") << "The Dark Knight (2008)" << "thedarkknight";
        // Tags go as whole words: Sub and HD are dropped, and zero is left.
        QTest::newRow("tags as words") << "Sub Zero HD" << "zero";
        QTest::newRow("letters inside a word stay") << "Star Wars" << "starwars";
        QTest::newRow("Arabic kept without blanks") << "فيلم جديد" << "فيلمجديد";
        QTest::newRow("only a year and tags") << "2020 4K EN" << "";
        QTest::newRow("quality tags any case") << "Dune 1080P DUB" << "dune";
    }

    void genreKeys()
    {
        QFETCH(QString, title);
        QTEST(TmdbGenresService::genreKey(title), "key");
    }

    void downloadsOnlyASafeGoodFile_data()
    {
        QTest::addColumn<FixtureResponse>("file");
        QTest::addColumn<QString>("link");
        QTest::addColumn<qint64>("storedVersion");
        QTest::addColumn<QString>("darkKnight");
        const QString local = QStringLiteral("local");
        QTest::newRow("good") << FixtureResponse{.body = goodFile} << local << 6ll << "Action, Crime";
        QTest::newRow("status 404") << FixtureResponse{.status = 404, .body = goodFile} << local << 5ll << "Old";
        QTest::newRow("unparsable") << FixtureResponse{.body = "{\"cut"} << local << 5ll << "Old";
        QTest::newRow("a list, not a map") << FixtureResponse{.body = "[1,2]"} << local << 5ll << "Old";
        // Blanks before a JSON value are legal, so this body would parse; its size alone, past
        // maxFileBytes, gets it refused.
        QTest::newRow("oversized") << FixtureResponse{.body = QByteArray(TmdbGenresService::maxFileBytes + 1, ' ') + goodFile}
                                   << local << 5ll << "Old";
        QTest::newRow("plain http elsewhere") << FixtureResponse{.body = goodFile} << "http://genres.zelto.example/g.json" << 5ll
                                              << "Old";
        QTest::newRow("not a web address") << FixtureResponse{.body = goodFile} << "file:///etc/passwd" << 5ll << "Old";
    }

    void downloadsOnlyASafeGoodFile()
    {
        QFETCH(FixtureResponse, file);
        QFETCH(QString, link);
        QFETCH(qint64, storedVersion);
        Setup setup;
        QVERIFY(setup.start());
        // Version 5 is stored and the server offers 6, so each row has a reason to download. A 5
        // afterwards means the new file was refused.
        setup.preferences.setInt(TmdbGenresService::versionKey, 5);
        setup.writeFile(oldFile);
        setup.server.route("GET", QStringLiteral("/files/genres.json"), file);
        // The placeholder "local" is swapped here because the server's address is known only once
        // it has started, after the data rows were built.
        setup.server.route("GET", QStringLiteral("/api/tmdb/genres-version"),
                           FixtureResponse{.body = versionRecord(6, link == QLatin1String("local") ? setup.fileUrl() : link)});
        QCoro::waitFor(setup.service->refreshGenres());
        QCOMPARE(setup.preferences.getInt(TmdbGenresService::versionKey).value_or(0), storedVersion);
        QTEST(setup.service->genresForTitle(QStringLiteral("The Dark Knight 2008")).value_or(QString()), "darkKnight");
        // A refused download still ends as loaded: the old file on disk is read instead.
        QVERIFY(setup.service->isLoaded());
        const bool replaced = storedVersion == 6;
        QCOMPARE(setup.storedFile(), replaced ? goodFile : oldFile);
        if (replaced) {
            QCOMPARE(setup.service->genresForTitle(QStringLiteral("[EN] فيلم")), QStringLiteral("دراما"));
            QCOMPARE(setup.service->genresForTitle(QStringLiteral("N")), QStringLiteral("7"));
        }
        // The local file route exists, yet a refused link must not lead to it either.
        if (link != QLatin1String("local"))
            QCOMPARE(setup.server.requestCount(QStringLiteral("/files/genres.json")), 0);
    }

    void versionDecidesWhatLoads_data()
    {
        QTest::addColumn<FixtureResponse>("version");
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("same version: file read, no download") << FixtureResponse{.body = "same"} << false << true;
        // An answered error and a lost connection differ: status 500 leaves nothing loaded, while
        // the connection reset in the last row falls back to the file on disk.
        QTest::newRow("status 500: nothing loaded") << FixtureResponse{.status = 500, .body = "{}"} << false << false;
        QTest::newRow("not successful") << FixtureResponse{.body = R"({"success":false})"} << false << false;
        QTest::newRow("record without fields: file read") << FixtureResponse{.body = R"({"success":true})"} << false << true;
        QTest::newRow("no answer: file read") << FixtureResponse{.body = "x", .dropAfterBytes = 0, .cut = FixtureResponse::Cut::reset}
                                              << false << true;
    }

    void versionDecidesWhatLoads()
    {
        QFETCH(FixtureResponse, version);
        QFETCH(bool, loaded);
        Setup setup;
        QVERIFY(setup.start());
        setup.preferences.setInt(TmdbGenresService::versionKey, 5);
        setup.writeFile(goodFile);
        if (version.body == "same")
            version.body = versionRecord(5, setup.fileUrl());
        setup.server.route("GET", QStringLiteral("/api/tmdb/genres-version"), version);
        setup.server.route("GET", QStringLiteral("/files/genres.json"), FixtureResponse{.body = oldFile});
        QCoro::waitFor(setup.service->refreshGenres());
        QTEST(setup.server.requestCount(QStringLiteral("/files/genres.json")) > 0, "downloaded");
        QCOMPARE(setup.service->isLoaded(), loaded);
        // "Lost" is a key of goodFile alone. The server would hand out oldFile, so a wrong
        // download would show up as a missing title.
        QCOMPARE(setup.service->genresForTitle(QStringLiteral("Lost")).has_value(), loaded);
        QCOMPARE(setup.preferences.getInt(TmdbGenresService::versionKey), 5);
    }

    void settingOffEmptiesTheMapWithoutARequest()
    {
        Setup setup;
        QVERIFY(setup.start());
        setup.writeFile(goodFile);
        setup.server.route("GET", QStringLiteral("/api/tmdb/genres-version"), FixtureResponse{.body = versionRecord(1, setup.fileUrl())});
        setup.server.route("GET", QStringLiteral("/files/genres.json"), FixtureResponse{.body = goodFile});
        QCoro::waitFor(setup.service->refreshGenres());
        QVERIFY(setup.service->genresForTitle(QStringLiteral("Lost")));
        setup.enabled = false;
        // Forgets the first refresh, so the check below sees only what the second one sent. With
        // the setting off, not even the version may be asked.
        setup.server.clearRequests();
        QCoro::waitFor(setup.service->refreshGenres());
        QVERIFY(!setup.service->genresForTitle(QStringLiteral("Lost")));
        QVERIFY(setup.server.requests().isEmpty());
    }
};

QTEST_MAIN(TestTmdbGenresService)
#include "test_tmdb_genres_service.moc"

/*
 * Holds fixed how settings are stored: which key each one uses, whether it lies in the secure
 * store, in the preferences or in both, and how absent, malformed and out-of-range values read.
 * One table puts raw strings into the stores and reads them through the settings classes; another
 * runs a save and compares the raw strings left behind. The remaining tests cover the pin, the
 * category lists of different accounts and the controller's signals. Each test and data row gets a
 * new secure service and a new preferences file in init, and cleanup removes the secure keys noted
 * in m_writtenKeys.
 */
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "fixtures/secret_guard.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"
#include "home/settings/preference_keys.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_store.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {
using Values = QMap<QString, QString>;
using Save = std::function<QCoro::Task<>(SettingsStore &)>;

// Turns the profile name of a data row into the two flags: television first, scaling second. Any
// other name, such as "none", gives no profile at all, which some defaults treat differently from
// a desktop.
std::optional<DeviceProfile> profileNamed(const QString &name)
{
    if (name == QLatin1String("tv"))
        return DeviceProfile{true, true};
    if (name == QLatin1String("tv without scaling"))
        return DeviceProfile{true, false};
    if (name == QLatin1String("no scaling"))
        return DeviceProfile{false, false};
    if (name == QLatin1String("desktop"))
        return DeviceProfile{false, true};
    return std::nullopt;
}

// No value becomes an invalid QVariant, which equals the QVariant() in the table. A stored 0 would
// stay a valid number and so differ from it.
QVariant optionalValue(const std::optional<qint64> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
} // namespace

// The save table has a column of this type, and QTest can carry a type of one's own only once the
// meta-type system knows it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Save)

class TestSettingsKeys : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run; the preferences files in it are told apart by m_run.
    QTemporaryDir m_dir;
    // Goes up with each init, so for every data row too, and numbers both the secure service and
    // the preferences file.
    int m_run{0};
    // A service of its own per test function keeps runs and rows out of each other's entries.
    SecureStore m_store;
    std::unique_ptr<Preferences> m_preferences;
    // Built from m_store and m_preferences, so init has to make it again after replacing those
    // two.
    std::unique_ptr<SecureStorageService> m_secure;
    // The secure keys that cleanup has to remove. Those entries belong to a named service and not
    // to m_dir, so they do not vanish with the folder. A test that lets the code under test write
    // a key must add it here itself.
    QStringList m_writtenKeys;

    // Writes to the store directly, so a row can hold text that the settings classes would not
    // save themselves. The key is noted first, so it is removed even if the write fails. A failed
    // QVERIFY leaves just this helper: the caller goes on, with the test marked as failed.
    void writeSecure(const QString &key, const QString &value)
    {
        m_writtenKeys.append(key);
        QVERIFY(QCoro::waitFor(m_store.write(key, value)));
    }

    // Reads past the settings classes to see the exact text. The marker keeps a missing entry
    // apart from one that holds an empty string, a difference the tests on watch history and
    // hidden categories rely on. A read that fails also gives the marker.
    QString readRaw(const QString &key)
    {
        const SecureStore::ReadResult result = QCoro::waitFor(m_store.read(key));
        return result.status == SecureStore::Status::Found ? result.value : QStringLiteral("<absent>");
    }

    // Picks the reader for a row's key and wraps its result in a QVariant, so that settings of
    // different types share one table. The profile matters just for the three keys that go through
    // the controller.
    QVariant readSetting(const QString &key, const QString &profile)
    {
        if (key == QLatin1String("uiScale") || key == QLatin1String("enableAdvancedTmdbGenres")
            || key == QLatin1String("enableTopNavigationBar")) {
            // A new controller is made for each read and loaded first, so the value comes from the
            // stores and not from an earlier row. The property has the same name as the key.
            SettingsController controller(m_store, *m_preferences, profileNamed(profile));
            QCoro::waitFor(controller.load());
            return controller.property(key.toLatin1());
        }
        const SettingsStore settings(*m_secure, *m_preferences);
        // An empty stored language counts as absent and reads as "en".
        if (key == QLatin1String("app_language"))
            return QCoro::waitFor(settings.readAppLanguage());
        // The match is exact: "HLS" is taken, while "hls" and other text give "MPEG-TS".
        if (key == QLatin1String("stream_format"))
            return QCoro::waitFor(settings.readStreamFormat());
        if (key == QLatin1String("show_continue_watching"))
            return QCoro::waitFor(settings.readShowContinueWatching());
        if (key == QLatin1String("show_recommendations"))
            return QCoro::waitFor(settings.readShowRecommendations());
        // Off when absent, unlike the two settings before it. A stored "1" turns it on; "TRUE" and
        // "yes" do not.
        if (key == QLatin1String("hardware_decoding"))
            return QCoro::waitFor(settings.readHardwareDecoding());
        if (key == QLatin1String("auto_play_next"))
            return QCoro::waitFor(settings.readAutoPlayNext());
        if (key == QLatin1String("smart_preview_resume"))
            return QCoro::waitFor(settings.readSmartPreviewResume());
        // A whole number held between -12 and 12, so 30 reads as 12 and -30 as -12. Text that is
        // no whole number, such as 2.5, gives 0. With nothing in the secure store the preferences
        // are used, under the same limits: 99 reads as 12.
        if (key == QLatin1String("epg_time_shift"))
            return QCoro::waitFor(settings.readEpgTimeShift());
        // In the table just "0" turns it off. The text "false" reads as on, so a save must write
        // the digit.
        if (key == QLatin1String("tmdb_enabled"))
            return QCoro::waitFor(settings.readTmdbEnabled());
        if (key == QLatin1String("subtitle_color"))
            return QCoro::waitFor(settings.readSubtitleBackground());
        if (key == QLatin1String("subtitle_size"))
            return QCoro::waitFor(settings.readSubtitleSize());
        if (key == QLatin1String("content_filter"))
            return QCoro::waitFor(settings.readContentFilter());
        // Comes from the preferences without a wait, as this reader is no coroutine.
        if (key == QLatin1String("recording_path"))
            return settings.readRecordingPath();
        // Text that is no whole number means no expiry: 2.5 is not cut down to 2.
        if (key == QLatin1String("expiresAt"))
            return optionalValue(QCoro::waitFor(settings.readAccountExpiry()));
        // A failed read gets a text of its own, so it cannot be mistaken for a pin.
        if (key == QLatin1String("pinCode"))
            return QCoro::waitFor(AppPinStore(*m_secure).readAppPin()).value_or(QStringLiteral("<failed>"));
        const CategoryListStore lists(*m_secure);
        // "locked" and "hidden" are names used by the table, not stored keys. The real key is put
        // together from the stored user name.
        if (key == QLatin1String("locked"))
            return QCoro::waitFor(lists.readLockedCategoryIds()).ids();
        if (key == QLatin1String("hidden"))
            return QCoro::waitFor(lists.readHiddenCategoryIds());
        // Stops the whole program, so a new row whose key has no reader here cannot go unnoticed.
        qFatal("no reader for %s", qPrintable(key));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Installed once, before any test, so the checks on captured() cover every test function.
        // Tests name their own secrets with watch().
        SecretGuard::install();
    }

    void init()
    {
        // Raised first, because the service name and the file name below both use it.
        ++m_run;
        // The new UUID keeps entries left by an earlier, aborted run from being read as values of
        // this one. The store is assigned before the secure service is built from it.
        m_store = SecureStore(QStringLiteral("Zelto Player Test %1 %2").arg(QUuid::createUuid().toString()).arg(m_run));
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs-%1.ini").arg(m_run)));
        m_secure = std::make_unique<SecureStorageService>(m_store, *m_preferences);
        m_writtenKeys.clear();
        SecretGuard::clearCaptured();
    }

    // Runs after a failed test as well. It has to remove the keys here, because the next init
    // replaces m_store and the name of this service is then gone. Secrets are unwatched so that
    // one test's pin is not looked for in the next.
    void cleanup()
    {
        for (const QString &key : std::as_const(m_writtenKeys))
            QCoro::waitFor(m_store.remove(key));
        SecretGuard::unwatchAll();
    }

    // The secure and preferences columns hold raw text to be stored under the given keys; expected
    // is the typed value the reader should return. In the row names S stands for the secure store
    // and P for the preferences.
    void storedValueReadsAs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Values>("secure");
        QTest::addColumn<Values>("preferences");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QVariant>("expected");

        const Values none;
        const QString desktop = QStringLiteral("desktop");
        // newRow returns a reference to an object that cannot be copied, and a lambda with a
        // deduced return type would try to copy it. It returns the address instead, which is why
        // the rows begin with a star.
        const auto row = [](const QString &name) { return &QTest::newRow(qPrintable(name)); };
        const auto s = [](const char *key, const char *value) { return Values{{key, value}}; };

        *row("app_language absent") << "app_language" << none << none << desktop << QVariant("en");
        *row("app_language empty") << "app_language" << s("app_language", "") << none << desktop << QVariant("en");
        *row("app_language ar") << "app_language" << s("app_language", "ar") << none << desktop << QVariant("ar");

        // Builds the same one-entry map as s; the two names show which store a value goes to. In
        // the rows below the scale is kept between 0.6 and 1.5, so 2.5 reads as 1.5. A device
        // without scaling gets 1.0 even with 1.2 stored. Absent gives 0.8 on a television that can
        // scale, but unreadable text gives 1.0 there, so the two cases must stay apart.
        const auto p = [](const char *key, const char *value) { return Values{{key, value}}; };
        *row("uiScale absent, desktop") << "uiScale" << none << none << desktop << QVariant(1.0);
        *row("uiScale absent, TV") << "uiScale" << none << none << "tv" << QVariant(0.8);
        *row("uiScale absent, TV without scaling") << "uiScale" << none << none << "tv without scaling" << QVariant(1.0);
        *row("uiScale absent, no profile") << "uiScale" << none << none << "none" << QVariant(1.0);
        *row("uiScale 1.2, desktop") << "uiScale" << none << p("uiScale", "1.2") << desktop << QVariant(1.2);
        *row("uiScale 1.2, no scaling") << "uiScale" << none << p("uiScale", "1.2") << "no scaling" << QVariant(1.0);
        *row("uiScale 1.2, no profile") << "uiScale" << none << p("uiScale", "1.2") << "none" << QVariant(1.2);
        *row("uiScale 2.5 clamped") << "uiScale" << none << p("uiScale", "2.5") << desktop << QVariant(1.5);
        *row("uiScale 0.1 clamped") << "uiScale" << none << p("uiScale", "0.1") << desktop << QVariant(0.6);
        *row("uiScale TRUE") << "uiScale" << none << p("uiScale", "TRUE") << "tv" << QVariant(1.0);
        *row("uiScale nan") << "uiScale" << none << p("uiScale", "nan") << desktop << QVariant(1.0);

        // When nothing is stored the answer depends on whether a profile is known. Once something
        // is stored, just the exact text "true" counts as on: "TRUE" and "yes" read as off even on
        // a desktop, where absent means on.
        const char *tmdbGenres = "enableAdvancedTmdbGenres";
        *row("advanced genres absent, profile") << tmdbGenres << none << none << desktop << QVariant(true);
        *row("advanced genres absent, no profile") << tmdbGenres << none << none << "none" << QVariant(false);
        *row("advanced genres true") << tmdbGenres << s(tmdbGenres, "true") << none << "none" << QVariant(true);
        *row("advanced genres TRUE") << tmdbGenres << s(tmdbGenres, "TRUE") << none << desktop << QVariant(false);
        *row("advanced genres yes") << tmdbGenres << s(tmdbGenres, "yes") << none << desktop << QVariant(false);
        *row("advanced genres false") << tmdbGenres << s(tmdbGenres, "false") << none << desktop << QVariant(false);

        // Works the other way round from the setting above: text that cannot be read falls back to
        // on, so among these rows just "false" hides the bar. It is stored in the preferences.
        const char *topBar = "enableTopNavigationBar";
        *row("top bar absent") << topBar << none << none << desktop << QVariant(true);
        *row("top bar false") << topBar << none << p(topBar, "false") << desktop << QVariant(false);
        *row("top bar TRUE") << topBar << none << p(topBar, "TRUE") << desktop << QVariant(true);
        *row("top bar yes") << topBar << none << p(topBar, "yes") << desktop << QVariant(true);
        *row("top bar 2.5") << topBar << none << p(topBar, "2.5") << desktop << QVariant(true);

        *row("stream_format absent") << "stream_format" << none << none << desktop << QVariant("MPEG-TS");
        *row("stream_format HLS") << "stream_format" << s("stream_format", "HLS") << none << desktop << QVariant("HLS");
        *row("stream_format hls") << "stream_format" << s("stream_format", "hls") << none << desktop << QVariant("MPEG-TS");
        *row("stream_format TRUE") << "stream_format" << s("stream_format", "TRUE") << none << desktop << QVariant("MPEG-TS");

        // Both settings follow the same rules, so they share their rows: on when absent, then on
        // for "1" and off for "0", "TRUE" and "yes".
        for (const char *key : {"show_continue_watching", "show_recommendations"}) {
            const QString k = QString::fromLatin1(key);
            *row(k + " absent") << k << none << none << desktop << QVariant(true);
            *row(k + " 1") << k << s(key, "1") << none << desktop << QVariant(true);
            *row(k + " 0") << k << s(key, "0") << none << desktop << QVariant(false);
            *row(k + " TRUE") << k << s(key, "TRUE") << none << desktop << QVariant(false);
            *row(k + " yes") << k << s(key, "yes") << none << desktop << QVariant(false);
        }

        *row("hardware_decoding absent") << "hardware_decoding" << none << none << desktop << QVariant(false);
        *row("hardware_decoding 1") << "hardware_decoding" << s("hardware_decoding", "1") << none << desktop << QVariant(true);
        *row("hardware_decoding TRUE") << "hardware_decoding" << s("hardware_decoding", "TRUE") << none << desktop << QVariant(false);
        *row("hardware_decoding yes") << "hardware_decoding" << s("hardware_decoding", "yes") << none << desktop << QVariant(false);

        // These two may lie in either store. The secure value wins, so "0" there beats "true" in
        // the preferences. The same word can read differently by place: "yes" is off in the secure
        // store, but in the preferences it cannot be read and gives the default, on. Letter case
        // does not matter in either.
        for (const char *key : {"auto_play_next", "smart_preview_resume"}) {
            const QString k = QString::fromLatin1(key);
            *row(k + " absent in both") << k << none << none << desktop << QVariant(true);
            *row(k + " S True") << k << s(key, "True") << none << desktop << QVariant(true);
            *row(k + " S TRUE") << k << s(key, "TRUE") << none << desktop << QVariant(true);
            *row(k + " S 1") << k << s(key, "1") << none << desktop << QVariant(true);
            *row(k + " S yes") << k << s(key, "yes") << none << desktop << QVariant(false);
            *row(k + " S 0 beats P true") << k << s(key, "0") << p(key, "true") << desktop << QVariant(false);
            *row(k + " P false") << k << none << p(key, "false") << desktop << QVariant(false);
            *row(k + " P TRUE") << k << none << p(key, "TRUE") << desktop << QVariant(true);
            *row(k + " P yes") << k << none << p(key, "yes") << desktop << QVariant(true);
        }

        *row("epg absent") << "epg_time_shift" << none << none << desktop << QVariant(0);
        *row("epg -3") << "epg_time_shift" << s("epg_time_shift", "-3") << none << desktop << QVariant(-3);
        *row("epg 2.5") << "epg_time_shift" << s("epg_time_shift", "2.5") << none << desktop << QVariant(0);
        *row("epg yes") << "epg_time_shift" << s("epg_time_shift", "yes") << none << desktop << QVariant(0);
        *row("epg 30 clamped") << "epg_time_shift" << s("epg_time_shift", "30") << none << desktop << QVariant(12);
        *row("epg -30 clamped") << "epg_time_shift" << s("epg_time_shift", "-30") << none << desktop << QVariant(-12);
        *row("epg P fallback") << "epg_time_shift" << none << p("epg_time_shift", "5") << desktop << QVariant(5);
        *row("epg P out of range") << "epg_time_shift" << none << p("epg_time_shift", "99") << desktop << QVariant(12);

        *row("tmdb_enabled absent") << "tmdb_enabled" << none << none << desktop << QVariant(true);
        *row("tmdb_enabled 0") << "tmdb_enabled" << s("tmdb_enabled", "0") << none << desktop << QVariant(false);
        *row("tmdb_enabled false") << "tmdb_enabled" << s("tmdb_enabled", "false") << none << desktop << QVariant(true);
        *row("tmdb_enabled TRUE") << "tmdb_enabled" << s("tmdb_enabled", "TRUE") << none << desktop << QVariant(true);

        // Here the preferences come first, but just with a colour name that is known: Yellow beats
        // Black in the secure store, while #FFFFFF or an empty text lets Black through. The secure
        // value must be a known name as well, otherwise the result is Transparent.
        const char *color = "subtitle_color";
        *row("subtitle_color absent") << color << none << none << desktop << QVariant("Transparent");
        *row("subtitle_color P #FFFFFF, S Black") << color << s(color, "Black") << p(color, "#FFFFFF") << desktop << QVariant("Black");
        *row("subtitle_color P empty, S empty") << color << s(color, "") << p(color, "") << desktop << QVariant("Transparent");
        *row("subtitle_color P Yellow beats S") << color << s(color, "Black") << p(color, "Yellow") << desktop << QVariant("Yellow");
        *row("subtitle_color S #FFFFFF") << color << s(color, "#FFFFFF") << none << desktop << QVariant("Transparent");
        *row("subtitle_color P unknown") << color << none << p(color, "TRUE") << desktop << QVariant("Transparent");

        // A null pointer leaves the key out, so a row can tell a missing size from a stored "0".
        const auto sizes = [](const char *fontSize, const char *size) {
            Values values;
            if (fontSize)
                values.insert(QStringLiteral("subtitleFontSize"), fontSize);
            if (size)
                values.insert(QStringLiteral("subtitle_size"), size);
            return values;
        };
        // A stored subtitleFontSize decides over subtitle_size: 50 and 30 read as 50. If it is
        // "0", subtitle_size is passed over too and the secure value is used, so 0, 30 and a
        // secure 40 read as 40, and without the secure value as the default 38. Results are kept
        // between 16 and 72: 2.5 reads as 16 and 500 as 72.
        const char *size = "subtitle_size";
        *row("subtitle size absent") << size << none << none << desktop << QVariant(38.0);
        *row("subtitleFontSize beats subtitle_size") << size << none << sizes("50", "30") << desktop << QVariant(50.0);
        *row("subtitleFontSize absent, subtitle_size 30") << size << none << sizes(nullptr, "30") << desktop << QVariant(30.0);
        *row("subtitleFontSize 0 skips to S") << size << s(size, "40") << sizes("0", "30") << desktop << QVariant(40.0);
        *row("subtitleFontSize 0, no S") << size << none << sizes("0", "30") << desktop << QVariant(38.0);
        *row("subtitle size S only") << size << s(size, "20") << none << desktop << QVariant(20.0);
        *row("subtitle size S yes") << size << s(size, "yes") << none << desktop << QVariant(38.0);
        *row("subtitle size 2.5 clamped") << size << none << sizes("2.5", nullptr) << desktop << QVariant(16.0);
        *row("subtitle size 100 clamped") << size << none << sizes("100", nullptr) << desktop << QVariant(72.0);
        *row("subtitle size S 500 clamped") << size << s(size, "500") << none << desktop << QVariant(72.0);

        *row("content_filter absent") << "content_filter" << none << none << desktop << QVariant("");
        *row("content_filter kept") << "content_filter" << s("content_filter", "adult, xxx") << none << desktop << QVariant("adult, xxx");

        *row("recording_path absent") << "recording_path" << none << none << desktop << QVariant("");
        *row("recording_path kept") << "recording_path" << none << p("recording_path", "/media/rec") << desktop << QVariant("/media/rec");

        *row("expiresAt absent") << "expiresAt" << none << none << desktop << QVariant();
        *row("expiresAt seconds") << "expiresAt" << s("expiresAt", "1700000000") << none << desktop << QVariant::fromValue(qint64(1700000000));
        *row("expiresAt 2.5") << "expiresAt" << s("expiresAt", "2.5") << none << desktop << QVariant();
        *row("expiresAt yes") << "expiresAt" << s("expiresAt", "yes") << none << desktop << QVariant();

        // Taken from the store class, so the rows follow it if the default changes; an empty
        // stored pin counts as absent. In the category rows the user name is the key's prefix,
        // with "default" when none is stored. An empty name gives a key that begins with an
        // underscore, and user42 does not fall back to the default list. Ids are split at commas
        // and not trimmed: "3,,4" keeps its empty middle entry, but an empty text gives no ids.
        const QVariant defaultPin(AppPinStore::defaultAppPin());
        *row("pinCode absent") << "pinCode" << none << none << desktop << defaultPin;
        *row("pinCode empty") << "pinCode" << s("pinCode", "") << none << desktop << defaultPin;
        *row("pinCode digits") << "pinCode" << s("pinCode", "9051") << none << desktop << QVariant("9051");

        *row("locked absent") << "locked" << none << none << desktop << QVariant(QStringList());
        *row("locked default owner") << "locked" << s("default_locked_category_ids", "12,7") << none << desktop
                                     << QVariant(QStringList{"12", "7"});
        *row("locked user42") << "locked" << Values{{"username", "user42"}, {"user42_locked_category_ids", "-1"}}
                              << none << desktop << QVariant(QStringList{"-1"});
        *row("locked user42 ignores default") << "locked" << Values{{"username", "user42"}, {"default_locked_category_ids", "3"}}
                                              << none << desktop << QVariant(QStringList());
        *row("locked empty owner") << "locked" << Values{{"username", ""}, {"_locked_category_ids", "3,,4"}}
                                   << none << desktop << QVariant(QStringList{"3", "", "4"});
        *row("hidden untrimmed") << "hidden" << s("default_hide_categories", " 5,6 ") << none << desktop
                                 << QVariant(QStringList{" 5", "6 "});
        *row("hidden empty") << "hidden" << s("default_hide_categories", "") << none << desktop << QVariant(QStringList());
    }

    void storedValueReadsAs()
    {
        QFETCH(QString, key);
        QFETCH(Values, secure);
        QFETCH(Values, preferences);
        QFETCH(QString, profile);
        QFETCH(QVariant, expected);

        // Both stores are filled before the reader is made, since the controller picks up its
        // values when it loads.
        for (auto it = secure.cbegin(); it != secure.cend(); ++it)
            writeSecure(it.key(), it.value());
        for (auto it = preferences.cbegin(); it != preferences.cend(); ++it)
            m_preferences->setString(it.key(), it.value());

        const QVariant actual = readSetting(key, profile);
        QCOMPARE(actual, expected);
        // init emptied this list, so whatever it holds was captured during this row.
        QVERIFY2(SecretGuard::captured().isEmpty(), qPrintable(SecretGuard::captured().join('\n')));
        // Reading never rewrites a stored value (a uiScale the device cannot use stays stored).
        for (auto it = preferences.cbegin(); it != preferences.cend(); ++it)
            QCOMPARE(m_preferences->getString(it.key()).value_or(QStringLiteral("<absent>")), it.value());
    }

    // Each row gives a save, then the raw text it must leave in the secure store and in the
    // preferences. An empty map means that nothing is compared for that store.
    void saveWritesStoreAndForm_data()
    {
        QTest::addColumn<Save>("save");
        QTest::addColumn<Values>("secure");
        QTest::addColumn<Values>("preferences");
        // Some saves are plain functions and others return a task. This wraps a plain one in a
        // coroutine that finishes at once, so both kinds fit the same column.
        const auto sync = [](std::function<void(SettingsStore &)> write) {
            return Save([write](SettingsStore &store) -> QCoro::Task<> {
                write(store);
                co_return;
            });
        };

        QTest::newRow("stream format") << Save([](SettingsStore &s) { return s.saveStreamFormat("HLS"); })
                                       << Values{{"stream_format", "HLS"}} << Values{};
        QTest::newRow("continue watching off") << Save([](SettingsStore &s) { return s.saveShowContinueWatching(false); })
                                               << Values{{"show_continue_watching", "0"}} << Values{};
        QTest::newRow("recommendations on") << Save([](SettingsStore &s) { return s.saveShowRecommendations(true); })
                                            << Values{{"show_recommendations", "1"}} << Values{};
        QTest::newRow("hardware decoding on") << Save([](SettingsStore &s) { return s.saveHardwareDecoding(true); })
                                              << Values{{"hardware_decoding", "1"}} << Values{};
        // Written to both stores in different forms: "0" or "1" in the secure store, "false" or
        // "true" in the preferences. Both copies have to change together, as the reader prefers
        // the secure one and an old value there would win.
        QTest::newRow("auto play off") << Save([](SettingsStore &s) { return s.saveAutoPlayNext(false); })
                                       << Values{{"auto_play_next", "0"}} << Values{{"auto_play_next", "false"}};
        QTest::newRow("smart resume on") << Save([](SettingsStore &s) { return s.saveSmartPreviewResume(true); })
                                         << Values{{"smart_preview_resume", "1"}} << Values{{"smart_preview_resume", "true"}};
        QTest::newRow("epg shift") << Save([](SettingsStore &s) { return s.saveEpgTimeShift(-4); })
                                   << Values{{"epg_time_shift", "-4"}} << Values{};
        QTest::newRow("tmdb off") << Save([](SettingsStore &s) { return s.saveTmdbEnabled(false); })
                                  << Values{{"tmdb_enabled", "0"}} << Values{};
        QTest::newRow("content filter") << Save([](SettingsStore &s) { return s.saveContentFilter("a,b"); })
                                        << Values{{"content_filter", "a,b"}} << Values{};
        QTest::newRow("app pin") << Save([](SettingsStore &s) { return s.saveAppPin("9051"); })
                                 << Values{{"pinCode", "9051"}} << Values{};
        // The colour is stored twice, by name and as a decimal number under a second key. A name
        // outside the three known ones, such as Red, is stored as given, with 0 as its number.
        QTest::newRow("background Black") << sync([](SettingsStore &s) { s.saveSubtitleBackground("Black"); }) << Values{}
                                          << Values{{"subtitle_color", "Black"}, {"subtitleBackgroundColor", "3003121664"}};
        QTest::newRow("background White") << sync([](SettingsStore &s) { s.saveSubtitleBackground("White"); }) << Values{}
                                          << Values{{"subtitle_color", "White"}, {"subtitleBackgroundColor", "3019898879"}};
        QTest::newRow("background Yellow") << sync([](SettingsStore &s) { s.saveSubtitleBackground("Yellow"); }) << Values{}
                                           << Values{{"subtitle_color", "Yellow"}, {"subtitleBackgroundColor", "3019893563"}};
        QTest::newRow("background other") << sync([](SettingsStore &s) { s.saveSubtitleBackground("Red"); }) << Values{}
                                          << Values{{"subtitle_color", "Red"}, {"subtitleBackgroundColor", "0"}};
        // Both size keys get the same text. Updating subtitle_size alone would have no effect,
        // because the reader looks at subtitleFontSize first.
        QTest::newRow("subtitle size") << sync([](SettingsStore &s) { s.saveSubtitleSize(42.5); }) << Values{}
                                       << Values{{"subtitle_size", "42.5"}, {"subtitleFontSize", "42.5"}};
        QTest::newRow("recording path") << sync([](SettingsStore &s) { s.saveRecordingPath("/media/rec"); }) << Values{}
                                        << Values{{"recording_path", "/media/rec"}};
    }

    void saveWritesStoreAndForm()
    {
        QFETCH(Save, save);
        QFETCH(Values, secure);
        QFETCH(Values, preferences);
        // The keys are noted before the save, so a failed comparison still leaves them for
        // cleanup. A secure key that a save writes must therefore be listed in its row, or its
        // entry stays behind.
        m_writtenKeys.append(secure.keys());

        SettingsStore settings(*m_secure, *m_preferences);
        // The save runs to its end before the stores are read; the settings object lives on past
        // it.
        QCoro::waitFor(save(settings));
        for (auto it = secure.cbegin(); it != secure.cend(); ++it)
            QCOMPARE(readRaw(it.key()), it.value());
        for (auto it = preferences.cbegin(); it != preferences.cend(); ++it)
            QCOMPARE(m_preferences->getString(it.key()).value_or(QStringLiteral("<absent>")), it.value());
    }

    void clearWatchHistoryDeletesTheKey()
    {
        writeSecure(SecureKeys::watchHistory, QStringLiteral("[1,2]"));
        SettingsStore settings(*m_secure, *m_preferences);
        QCoro::waitFor(settings.clearWatchHistory());
        // The entry itself has to be gone. A stored empty text would read back as "" and fail
        // here.
        QCOMPARE(readRaw(SecureKeys::watchHistory), QStringLiteral("<absent>"));
        // Clearing a second time, with nothing stored, has to pass quietly too.
        QCoro::waitFor(settings.clearWatchHistory());
        QVERIFY(SecretGuard::captured().isEmpty());
    }

    // The tables test reading and writing apart from each other; this shows that the form a save
    // writes is one the reader understands. The chosen values differ from those read when nothing
    // is stored, so a save that did nothing would be noticed.
    void savedSettingsReadBack()
    {
        SettingsStore settings(*m_secure, *m_preferences);
        // These saves do not go through writeSecure, so their keys are noted by hand.
        m_writtenKeys << SecureKeys::autoPlayNext << SecureKeys::epgTimeShift << SecureKeys::tmdbEnabled;
        QCoro::waitFor(settings.saveAutoPlayNext(false));
        QCoro::waitFor(settings.saveEpgTimeShift(7));
        QCoro::waitFor(settings.saveTmdbEnabled(false));
        settings.saveSubtitleBackground(QStringLiteral("White"));
        // Saved as a whole number but read back as 24.0, within the limits of 16 and 72.
        settings.saveSubtitleSize(24);
        QCOMPARE(QCoro::waitFor(settings.readAutoPlayNext()), false);
        QCOMPARE(QCoro::waitFor(settings.readEpgTimeShift()), 7);
        QCOMPARE(QCoro::waitFor(settings.readTmdbEnabled()), false);
        QCOMPARE(QCoro::waitFor(settings.readSubtitleBackground()), QStringLiteral("White"));
        QCOMPARE(QCoro::waitFor(settings.readSubtitleSize()), 24.0);
    }

    void appPinIsCheckedAndNeverLogged()
    {
        const QString pin = QStringLiteral("8316");
        // Both pins are named to the guard before the first call that handles them.
        SecretGuard::watch(pin);
        SecretGuard::watch(AppPinStore::defaultAppPin());
        m_writtenKeys << SecureKeys::pinCode;
        const AppPinStore pins(*m_secure);

        // With no pin stored, the default one is accepted.
        QVERIFY(QCoro::waitFor(pins.checkAppPin(AppPinStore::defaultAppPin())));
        // The pin is saved through the settings and read through the pin store, so both must use
        // the same key. The temporary store lives until the end of this statement, which includes
        // the wait.
        QCoro::waitFor(SettingsStore(*m_secure, *m_preferences).saveAppPin(pin));
        QCOMPARE(QCoro::waitFor(pins.readAppPin()).value_or(QStringLiteral("<failed>")), pin);
        QVERIFY(QCoro::waitFor(pins.checkAppPin(pin)));
        // A pin of one's own replaces the default one rather than being valid beside it.
        QVERIFY(!QCoro::waitFor(pins.checkAppPin(AppPinStore::defaultAppPin())));
        // The whole pin has to match: neither its first three digits nor an empty entry will do.
        QVERIFY(!QCoro::waitFor(pins.checkAppPin(QStringLiteral("831"))));
        QVERIFY(!QCoro::waitFor(pins.checkAppPin(QString())));
    }

    void categoryListsRoundTripPerOwner_data()
    {
        QTest::addColumn<QString>("username"); // null: none stored
        QTest::addColumn<QString>("lockedKey");
        QTest::addColumn<QString>("hiddenKey");
        QTest::newRow("user42") << "user42" << "user42_locked_category_ids" << "user42_hide_categories";
        // A null name means that no user name is stored, and the lists go under "default". The
        // next row stores an empty name, which is an owner of its own with an empty prefix.
        QTest::newRow("no user name") << QString() << "default_locked_category_ids" << "default_hide_categories";
        QTest::newRow("empty user name") << "" << "_locked_category_ids" << "_hide_categories";
    }

    void categoryListsRoundTripPerOwner()
    {
        QFETCH(QString, username);
        QFETCH(QString, lockedKey);
        QFETCH(QString, hiddenKey);
        // The list store writes these two keys itself, so they are noted here for cleanup.
        m_writtenKeys << lockedKey << hiddenKey;
        if (!username.isNull())
            writeSecure(SecureKeys::username, username);
        const CategoryListStore lists(*m_secure);
        SecretGuard::watch(QStringLiteral("9901"));

        QCOMPARE(QCoro::waitFor(lists.categoryListOwner()), username.isNull() ? QStringLiteral("default") : username);
        // Before anything is stored, no category is locked.
        QVERIFY(!QCoro::waitFor(lists.readLockedCategoryIds()).isLocked(QStringLiteral("12")));
        QCoro::waitFor(lists.writeLockedCategoryIds({QStringLiteral("12"), QStringLiteral("-1"), QStringLiteral("9901")}));
        QCoro::waitFor(lists.writeHiddenCategoryIds({QStringLiteral("5")}));
        // Ids are joined with bare commas in the order given, and negative ones are kept as they
        // are.
        QCOMPARE(readRaw(lockedKey), QStringLiteral("12,-1,9901"));
        QCOMPARE(readRaw(hiddenKey), QStringLiteral("5"));
        const CategoryLocks locks = QCoro::waitFor(lists.readLockedCategoryIds());
        QVERIFY(locks.isReadable());
        QCOMPARE(locks.ids(), QStringList({"12", "-1", "9901"}));
        QVERIFY(locks.isLocked(QStringLiteral("9901")));
        // Category 5 is just hidden. The two lists have separate keys, and hiding does not lock.
        QVERIFY(!locks.isLocked(QStringLiteral("5")));
        QCOMPARE(QCoro::waitFor(lists.readHiddenCategoryIds()), QStringList{"5"});

        // An empty list is stored as an empty text and the key stays, unlike the cleared watch
        // history. It must read back as no ids, not as one empty id.
        QCoro::waitFor(lists.writeHiddenCategoryIds({}));
        QCOMPARE(readRaw(hiddenKey), QString(""));
        QCOMPARE(QCoro::waitFor(lists.readHiddenCategoryIds()), QStringList());
    }

    void accountSwitchReachesTheOtherList()
    {
        m_writtenKeys << QStringLiteral("anna_locked_category_ids") << QStringLiteral("ben_locked_category_ids");
        // The same object serves both accounts. It looks up the stored user name on each call, so
        // a switch takes effect without making a new one.
        const CategoryListStore lists(*m_secure);
        writeSecure(SecureKeys::username, QStringLiteral("anna"));
        QCoro::waitFor(lists.writeLockedCategoryIds({QStringLiteral("12")}));
        writeSecure(SecureKeys::username, QStringLiteral("ben"));
        // Ben has stored nothing yet, so he gets an empty list and not Anna's.
        QCOMPARE(QCoro::waitFor(lists.readLockedCategoryIds()).ids(), QStringList());
        QCoro::waitFor(lists.writeLockedCategoryIds({QStringLiteral("3")}));
        writeSecure(SecureKeys::username, QStringLiteral("anna"));
        // Ben's write went to his own key, so Anna's list is unchanged when she returns.
        QCOMPARE(QCoro::waitFor(lists.readLockedCategoryIds()).ids(), QStringList{"12"});
    }

    void settersStoreThenNotify()
    {
        m_writtenKeys << SecureKeys::enableAdvancedTmdbGenres;
        SettingsController controller(m_store, *m_preferences, profileNamed(QStringLiteral("desktop")));
        QSignalSpy scale(&controller, &SettingsController::uiScaleChanged);
        QSignalSpy bar(&controller, &SettingsController::enableTopNavigationBarChanged);
        QSignalSpy genres(&controller, &SettingsController::enableAdvancedTmdbGenresChanged);

        controller.setUiScale(1.2);
        QCOMPARE(controller.uiScale(), 1.2);
        // The fallback value differs from the expected one, so a setting that was not stored at
        // all fails the comparison. The checks further down do the same.
        QCOMPARE(m_preferences->getDouble(PreferenceKeys::uiScale).value_or(0), 1.2);
        // The value is limited before it is stored, so the preferences hold 1.5 and not 9.0. It is
        // still a change from 1.2, which makes the second signal.
        controller.setUiScale(9.0);
        QCOMPARE(controller.uiScale(), 1.5);
        QCOMPARE(m_preferences->getDouble(PreferenceKeys::uiScale).value_or(0), 1.5);
        QCOMPARE(scale.count(), 2);

        controller.setTopNavigationBarEnabled(false);
        QCOMPARE(controller.enableTopNavigationBar(), false);
        QCOMPARE(m_preferences->getBool(PreferenceKeys::enableTopNavigationBar).value_or(true), false);
        QCOMPARE(bar.count(), 1);

        // This setting goes to the secure store, so its setter is a task that has to be waited
        // for; the two before it write to the preferences at once.
        QCoro::waitFor(controller.setAdvancedTmdbGenresEnabled(true));
        QCOMPARE(controller.enableAdvancedTmdbGenres(), true);
        // Stored as a word and not as "1", because the reader accepts just the exact text "true"
        // as on.
        QCOMPARE(readRaw(SecureKeys::enableAdvancedTmdbGenres), QStringLiteral("true"));
        QCoro::waitFor(controller.setAdvancedTmdbGenresEnabled(false));
        QCOMPARE(readRaw(SecureKeys::enableAdvancedTmdbGenres), QStringLiteral("false"));
        QCOMPARE(genres.count(), 2);

        // The function hands back a controller that has already loaded, so no load() is called
        // here. All three stored values differ from what a desktop gets when nothing is stored:
        // 1.0, on and on.
        SettingsController *created = QCoro::waitFor(createSettingsController(m_store, *m_preferences,
                                                                     profileNamed(QStringLiteral("desktop"))));
        QCOMPARE(created->uiScale(), 1.5);
        QCOMPARE(created->enableTopNavigationBar(), false);
        QCOMPARE(created->enableAdvancedTmdbGenres(), false);
        // The returned controller belongs to the caller.
        delete created;
    }
};

// No window is needed, so the tests run with a plain core application. Its event loop is what lets
// the waits on coroutines finish.
QTEST_GUILESS_MAIN(TestSettingsKeys)
#include "test_settings_keys.moc"

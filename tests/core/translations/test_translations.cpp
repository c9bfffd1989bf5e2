/*
 * Checks the translation tables, the lookup in them, the scanners that search sources for keys and
 * literals, and the effect of a language change on a live QML scene. Table tests read the .ts
 * files and compare them with the English one and with what the compiled tables return. The
 * scanners are first tried on short samples, then run over the whole source tree, where a key
 * missing from English or a stray Arabic literal fails the test. One AppLanguage is shared by the
 * test object and QML, so tests that change it set it back to English at their end.
 */
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "fixtures/qml_test_scene.h"
#include "translation_file.h"
#include "translation_key_scanner.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

// The plugin is linked statically and needs this import, or the scene's "import Zelto.Core" would
// not find its types.
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {

// This phrase is its own key, so the lookup test uses it both as the key and as the expected text.
const QString scheduledDeleteQuestion =
    QStringLiteral("Are you sure you want to delete this scheduled recording?");

// The update dialog's texts stand in every table.
const QStringList updateDialogKeys{
    QStringLiteral("update_available"),     QStringLiteral("update_new_version"),
    QStringLiteral("update_latest_version"), QStringLiteral("update_release_notes"),
    QStringLiteral("update_later"),         QStringLiteral("update_now"),
};
// The title of the dashboard's card-reload snackbar.
const QStringList dashboardKeys{QStringLiteral("Success")};

// The movie and series browser's texts stand in every table.
const QStringList vodBrowserKeys{
    QStringLiteral("Search categories..."), QStringLiteral("No categories"), QStringLiteral("Menu"),
    QStringLiteral("Hide/Show Sidebar"), QStringLiteral("Search movies & series..."), QStringLiteral("Clear"),
    QStringLiteral("No results found"), QStringLiteral("Enter PIN"), QStringLiteral("Filters"), QStringLiteral("Genre"),
    QStringLiteral("Rating"),
};

// The account screens' texts stand in every table; "please_enter_name" was in English and Arabic already.
const QStringList accountScreenKeys{QStringLiteral("please_enter_name"), QStringLiteral("enter_pin_for_zelto_connect")};
// The AI assistant's screen texts stand in every table.
const QStringList aiAssistantKeys{
    QStringLiteral("Edit"), QStringLiteral("Please enter an API Key"), QStringLiteral("Please enter an API Key first"),
    QStringLiteral("Testing connection..."), QStringLiteral("Response from "), QStringLiteral("API Key"),
    QStringLiteral("Selected Model"), QStringLiteral("Base URL"), QStringLiteral("Connection Successful"),
    QStringLiteral("Connection Failed"), QStringLiteral("Violence & Gore: "), QStringLiteral("Nudity & Sexual Content: "),
    QStringLiteral("Profanity & Language: "), QStringLiteral("Close"),
};
// The voice input's texts stand in every table.
const QStringList voiceInputKeys{
    QStringLiteral("Select Voice Language"), QStringLiteral("not available"), QStringLiteral("Change Voice Language"),
    QStringLiteral("Speech recognition not available on this device"),
};

// The radio page's failure texts stand in every table.
const QStringList radioKeys{QStringLiteral("radio_stations_unreachable"), QStringLiteral("radio_search_unreachable")};

// The cast sheet's text for a scan without a network stands in every table.
const QStringList castKeys{QStringLiteral("cast_no_network")};
// The voice input's list of spoken languages stands in every table.
const QStringList spokenLanguageKeys{QStringLiteral("voice_language_not_spoken"), QStringLiteral("voice_languages_spoken")};
// The live page's texts stand in every table.
const QStringList livePageKeys{
    QStringLiteral("16:9 Natural"), QStringLiteral("All Channels"), QStringLiteral("Back"),
    QStringLiteral("Back to Categories"), QStringLiteral("Back to Dashboard"), QStringLiteral("Cancel"),
    QStringLiteral("Enter PIN Code"), QStringLiteral("Favorites"), QStringLiteral("Fill Screen"),
    QStringLiteral("Live Channels"), QStringLiteral("No channels"), QStringLiteral("No results for"),
    QStringLiteral("OK"), QStringLiteral("Recently Watched"), QStringLiteral("Reconnecting..."),
    QStringLiteral("Search channels..."), QStringLiteral("Select a channel to play"), QStringLiteral("Streaming"),
};
// Device sync's word after a scan that found nothing stands in every table.
const QStringList syncScanKeys{QStringLiteral("sync_no_devices_found")};
// The provider code's network failure stands in every table.
const QStringList providerCodeKeys{QStringLiteral("provider_code_network_error")};
// What a file or folder picker that cannot open says stands in every table.
const QStringList pickerKeys{QStringLiteral("The file picker could not open."), QStringLiteral("The folder picker could not open.")};

// The texts that screens and messages once wrote out in one language stand in every table.
const QStringList interfaceTextKeys{
    QStringLiteral("next_episode_in_seconds"), QStringLiteral("next_episode_starting"),
    QStringLiteral("favorite_added"), QStringLiteral("favorite_removed"), QStringLiteral("feedback_heading"),
    QStringLiteral("feedback_name_label"), QStringLiteral("feedback_email_label"),
    QStringLiteral("feedback_message_label"), QStringLiteral("feedback_remove_image"),
    QStringLiteral("feedback_message_required"), QStringLiteral("feedback_image_size"),
    QStringLiteral("feedback_image_too_large"), QStringLiteral("feedback_image_unreadable"),
    QStringLiteral("feedback_sent"), QStringLiteral("feedback_send_failed"), QStringLiteral("ai_clipboard_empty"),
    QStringLiteral("ai_clear_chat"), QStringLiteral("ai_copy"), QStringLiteral("ai_paste"),
    QStringLiteral("ai_paste_tip"), QStringLiteral("ai_attach_image"), QStringLiteral("ai_suggested_questions"),
    QStringLiteral("ai_confirm_clear"), QStringLiteral("ai_confirm_clear_question"), QStringLiteral("ai_why_own_key"),
    QStringLiteral("ai_why_own_key_answer"), QStringLiteral("ai_local_server_note"),
    QStringLiteral("ai_error_timeout"), QStringLiteral("ai_quota_title"), QStringLiteral("ai_quota_message"),
    QStringLiteral("ai_chat_error"), QStringLiteral("ai_model_too_large"), QStringLiteral("ai_error_slow_server"),
    QStringLiteral("ai_error_firewall"), QStringLiteral("ai_error_proxy_busy"),
    QStringLiteral("ai_error_provider_busy"), QStringLiteral("ai_error_details"),
    QStringLiteral("ai_error_model_unavailable"), QStringLiteral("ai_error_status"),
    QStringLiteral("microphone_permission_required"), QStringLiteral("no_playlist_added"),
    QStringLiteral("logout_and_exit_question"), QStringLiteral("channels_load_failed"), QStringLiteral("retry"),
    QStringLiteral("display_mode_fill"), QStringLiteral("display_mode_natural"), QStringLiteral("display_mode"),
    QStringLiteral("playlist_decryption_failed"), QStringLiteral("login_unreachable"),
    QStringLiteral("login_refused"), QStringLiteral("login_failed_try_again"),
    QStringLiteral("profile_update_failed"), QStringLiteral("activate_user_failed"), QStringLiteral("add_new_user"),
    QStringLiteral("invalid_url_title"), QStringLiteral("check_server_url"), QStringLiteral("no_url"),
    QStringLiteral("choose_file"), QStringLiteral("section_unavailable"),
};

// The keys added to every table by the features, on top of the tables' base counts.
QStringList addedKeys()
{
    // The size of this list is added to each table's base count, so a key must stand in one list
    // only and must not be part of a base count. A duplicate would raise the expected count
    // without adding an entry, and tables() would fail.
    return updateDialogKeys + accountScreenKeys + aiAssistantKeys + dashboardKeys + voiceInputKeys + vodBrowserKeys
           + interfaceTextKeys + radioKeys + castKeys + providerCodeKeys
           + spokenLanguageKeys + syncScanKeys + livePageKeys + pickerKeys;
}

// A reading failure comes back in the result's error field, so callers that depend on the content
// have to look at it.
TranslationFile translationFile(const QString &code)
{
    return readTranslationFile(QStringLiteral(ZELTO_TRANSLATIONS_DIR "/zelto_%1.ts").arg(code));
}

// Reads the file again on each call and doesn't pass its error on; the English row of tables() is
// where that error shows.
QHash<QString, QString> englishTable()
{
    return translationFile(QStringLiteral("en")).table();
}

// Collects the placeholders of a text: "@name left @group" gives "@group" and "@name". Sorting
// lets a translation put them in another order, while repeated ones stay in the list, so their
// number has to agree as well.
QStringList parametersOf(const QString &text)
{
    static const QRegularExpression parameter(QStringLiteral("@\\w+"));
    QStringList found;
    for (auto it = parameter.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    found.sort();
    return found;
}

// The property is read by name because the test has no C++ type for these items. An item that
// lacks it would yield an invalid QVariant and so the enum's zero value, LeftToRight. Pass only
// items that have it, such as a Row or a ListView.
Qt::LayoutDirection effectiveDirection(const QQuickItem *item)
{
    return item->property("effectiveLayoutDirection").value<Qt::LayoutDirection>();
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private:
    // What the composition root builds and gives QML.
    AppTranslations m_translations;
    // Built from m_translations, so it has to be declared after it: members are constructed in the
    // order of their declaration.
    AppLanguage m_language{m_translations};

private Q_SLOTS:
    // Has to run before an engine asks for the singleton, so that AppLanguage in QML is the very
    // object whose language the tests change.
    void initTestCase() { QmlSingleton<AppLanguage>::provide(&m_language); }

    void tables_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("keyCount");
        // Every table holds each feature's own keys on top of its base count.
        const int added = int(addedKeys().size());
        // The lists above hold 124 keys, so English is expected to have 476 + 124 = 600 entries. A
        // key added to a table outside those lists changes the base number here.
        QTest::newRow("English") << "en" << 476 + added;
        QTest::newRow("Arabic") << "ar" << 457 + added;
        QTest::newRow("French") << "fr" << 354 + added;
        QTest::newRow("Spanish") << "es" << 336 + added;
        QTest::newRow("Turkish") << "tr" << 336 + added;
        QTest::newRow("German") << "de" << 336 + added;
        QTest::newRow("Italian") << "it" << 308 + added;
    }

    void tables()
    {
        QFETCH(QString, code);
        QFETCH(int, keyCount);
        QVERIFY(AppTranslations::tableCodes().contains(code));
        const TranslationFile file = translationFile(code);
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        // The language written inside the file has to agree with the code in its name.
        QCOMPARE(file.language, code);
        const QHash<QString, QString> table = file.table();
        const QHash<QString, QString> english = englishTable();
        QCOMPARE(table.size(), keyCount);
        // A key written twice in a table would silently lose one of its texts.
        QCOMPARE(file.entries.size(), table.size());
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            // English is the table that lookups fall back to, so a key that stands only in another
            // language would show raw text to everybody else.
            QVERIFY2(english.contains(it.key()), qPrintable(it.key()));
            QVERIFY2(!it.value().trimmed().isEmpty(), qPrintable(it.key()));
            // A placeholder that is misspelt or left out in a translation would never be filled
            // in. If English has "@name" and the translation "@nme", the two lists differ and the
            // key is reported.
            QVERIFY2(parametersOf(it.value()) == parametersOf(english.value(it.key())), qPrintable(it.key()));
        }
        // The count alone could agree by chance, with one key missing and an unrelated one added.
        // Looking up each listed key rules that out.
        for (const QString &key : addedKeys())
            QVERIFY2(table.contains(key), qPrintable(key));

        // The compiled table shows exactly the texts of its file.
        AppTranslations translations;
        // A separate object is used here, so the language shared with QML stays as it is.
        translations.setLanguage(code);
        for (const TranslationFileEntry &entry : file.entries)
            QCOMPARE(translations.translate(entry.key), entry.text);
    }

    void offeredLanguagesHaveTables()
    {
        QStringList offered;
        for (const auto &[code, label] : AppTranslations::offeredLanguages())
            offered.append(code);
        // The order of the offered languages is fixed by this comparison. The one below sorts both
        // lists and so checks only that they hold the same codes.
        QCOMPARE(offered, (QStringList{"en", "ar", "fr", "es", "tr", "it", "de"}));
        QStringList tables = AppTranslations::tableCodes();
        offered.sort();
        tables.sort();
        QCOMPARE(offered, tables);
    }

    // The rows follow a key through its fallbacks: the language's own table, then English, then
    // the key itself. A country suffix is dropped, so "fr_CA" finds the French "Annuler".
    void lookup_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Depends on the Arabic table lacking this key. Once it is translated there, the row needs
        // another key that only English has.
        QTest::newRow("Arabic lacks user_deleted") << "ar"
                                                   << "user_deleted"
                                                   << "User deleted successfully";
        QTest::newRow("Arabic text") << "ar"
                                     << "settings"
                                     << "الإعدادات";
        QTest::newRow("language with a country") << "fr_CA"
                                                 << "cancel"
                                                 << "Annuler";
        // A language with no table still gets the English text, with its capital letter.
        QTest::newRow("language without a table") << "nl"
                                                  << "cancel"
                                                  << "Cancel";
        // Without a language there is no fallback to English either: the key "cancel" comes back
        // in lower case as it was given.
        QTest::newRow("no language set") << ""
                                         << "cancel"
                                         << "cancel";
        QTest::newRow("sync screen is English in French") << "fr"
                                                          << "sync_mode"
                                                          << "Sync Mode";
        QTest::newRow("Italian lacks the AI settings") << "it"
                                                       << "ai_settings"
                                                       << "AI Settings";
        QTest::newRow("Italian has the AI suggestions")
            << "it"
            << "ai_suggest_1"
            << "Consigliami i 3 migliori film d'azione degli ultimi due anni.";
        QTest::newRow("question mark at the end")
            << "en" << scheduledDeleteQuestion << scheduledDeleteQuestion;
        QTest::newRow("phrase key in English") << "en"
                                               << "Video Settings"
                                               << "Video Settings";
        const QStringList languages = AppTranslations::tableCodes() + QStringList{QStringLiteral("nl")};
        // A text that is in no table has to come back unchanged in each language, so that plain
        // messages can pass through the same lookup.
        for (const QString &language : languages)
            QTest::addRow("non-key in %s", qPrintable(language)) << language << "Incorrect PIN"
                                                                 << "Incorrect PIN";
    }

    void lookup()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        AppTranslations translations;
        translations.setLanguage(language);
        QCOMPARE(translations.translate(key), expected);
    }

    // Codes such as "fa" and "he" are listed although no table exists for them, so the direction
    // depends on the language code and not on the tables. "iw" is the older code for Hebrew, and
    // "ar_EG" shows that a country suffix is ignored.
    void rightToLeft_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        for (const char *code : {"ar", "ar_EG", "fa", "he", "iw", "ps", "ur"})
            QTest::newRow(code) << code << true;
        for (const char *code : {"en", "fr", "tr", "it"})
            QTest::newRow(code) << code << false;
        QTest::newRow("no language") << "" << false;
    }

    void rightToLeft()
    {
        QFETCH(QString, language);
        QFETCH(bool, rightToLeft);
        QCOMPARE(AppTranslations::isRightToLeft(language), rightToLeft);
    }

    void nameParameter_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &code : AppTranslations::tableCodes())
            QTest::newRow(qPrintable(code)) << code;
        QTest::newRow("fr_CA") << "fr_CA";
    }

    void nameParameter()
    {
        QFETCH(QString, language);
        const QString name = QStringLiteral("Amira K.");
        AppTranslations translations;
        translations.setLanguage(language);
        const QString text = translations.translateWithParams(QStringLiteral("delete_user_confirmation"),
                                                              {{QStringLiteral("name"), name}});
        // A remaining "@" means that the placeholder was not replaced. The name used here holds
        // none itself.
        QVERIFY2(!text.contains(u'@'), qPrintable(text));
        const qsizetype at = text.indexOf(name);
        // Zero isn't enough either, because an opening quote has to stand before the name.
        QVERIFY2(at > 0, qPrintable(text));
        // The name stands between the quotes of the language's own text.
        static const QRegularExpression quoted(QStringLiteral("[\"«„“][\\s\\x{00a0}]*$"));
        // The sign “ stands in both patterns because it opens a quotation in English and closes
        // one in German („Amira K.“). The optional no-break space allows for the French form, «
        // Amira K. ».
        static const QRegularExpression closing(QStringLiteral("^[\\s\\x{00a0}]*[\"»“”]"));
        // The pattern is anchored at the end of the text before the name, and the closing one at
        // the start of the text after it. Quotes elsewhere in the sentence therefore don't count.
        QVERIFY2(quoted.match(text.left(at)).hasMatch(), qPrintable(text));
        QVERIFY2(closing.match(text.mid(at + name.size())).hasMatch(), qPrintable(text));
    }

    // The tables have keys but no contexts, so the installed translator must answer for whatever
    // context and disambiguation Qt passes. The same key gives "Einstellungen" under two contexts,
    // also with "title" as its disambiguation.
    void translatorServesAnyContext()
    {
        AppLanguage &language = m_language;
        language.setLanguage(QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("SettingsScreen", "settings"), QStringLiteral("Einstellungen"));
        QCOMPARE(QCoreApplication::translate("PinPadDialog", "settings", "title"),
                 QStringLiteral("Einstellungen"));
        QCOMPARE(QCoreApplication::translate("PinPadDialog", "Incorrect PIN"),
                 QStringLiteral("Incorrect PIN"));
        language.setLanguage(QStringLiteral("ar"));
        // The fallback to English has to work through Qt's own translate() as well as through
        // AppTranslations.
        QCOMPARE(QCoreApplication::translate("UsersList", "user_deleted"),
                 QStringLiteral("User deleted successfully"));
        // The language object is shared with the QML test, so it is left in English.
        language.setLanguage(QStringLiteral("en"));
    }

    // "used" is what the scanner should find, in source order, and "unknown" is what should be
    // reported as missing, in the form file:line: key. The samples are checked against the real
    // English table, so keys such as "user_added" have to stay in it.
    void keyCheck_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("unknown");
        QTest::newRow("C++ translate") << R"(notify(m_translations.translate("user_added"));)"
                                       << QStringList{"user_added"} << QStringList{};
        QTest::newRow("C++ translateWithParams")
            << R"(t.translateWithParams("delete_user_confirmation", {{"name", n}}))"
            << QStringList{"delete_user_confirmation"} << QStringList{};
        QTest::newRow("QML qsTr, both quotes") << R"(text: qsTr('settings') + qsTr("Cancel"))"
                                               << QStringList{"settings", "Cancel"} << QStringList{};
        QTest::newRow("typo key") << R"(text: qsTr("user_addded"))" << QStringList{"user_addded"}
                                  << QStringList{"sample.qml:1: user_addded"};
        // A phrase in plain words is used as it stands when it has no entry, so it counts as found
        // but not as unknown. The misspelt "user_addded" has the form of a key and is reported.
        QTest::newRow("phrase without an entry")
            << R"(text: qsTr("No notifications"))" << QStringList{"No notifications"} << QStringList{};
        QTest::newRow("key on a later line")
            << "a();\nb();\ntranslate(\"no_such_key\")" << QStringList{"no_such_key"}
            << QStringList{"sample.qml:3: no_such_key"};
        // The first argument of this call is a context and not a key, so the scanner has to leave
        // the whole call out.
        QTest::newRow("Qt context call")
            << R"(QCoreApplication::translate("Ctx", "ctx_text"))" << QStringList{} << QStringList{};
        // A key that is known only at run time can't be checked here, so it yields nothing.
        QTest::newRow("computed key") << R"(text: qsTr(model.title))" << QStringList{} << QStringList{};
        // The name ends in "translate" but is another function; a search for the bare word would
        // wrongly take "x" as a key.
        QTest::newRow("retranslate") << R"(engine->retranslate("x");)" << QStringList{} << QStringList{};
        // The used key keeps its trailing space, while the report shows it trimmed.
        QTest::newRow("key with a space") << R"(text: qsTr("counting_down ") + n)" << QStringList{"counting_down "}
                                          << QStringList{"sample.qml:1: counting_down"};
        // Both the title and the text of a message are looked up. "Copied" is a phrase and passes,
        // while the misspelt key after it is reported.
        QTest::newRow("C++ message title and text")
            << R"(Q_EMIT showMessage(UiMessage{QStringLiteral("Copied"), QStringLiteral("device_id_copiedd"), k});)"
            << QStringList{"Copied", "device_id_copiedd"} << QStringList{"sample.qml:1: device_id_copiedd"};
        QTest::newRow("C++ error message without a title")
            << R"(UiMessage::error(QString(), QStringLiteral("no_such_message")))" << QStringList{"no_such_message"}
            << QStringList{"sample.qml:1: no_such_message"};
    }

    void keyCheck()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, used);
        QFETCH(QStringList, unknown);
        // The file name only labels the results: the C++ samples are scanned under the same .qml
        // name.
        const QList<UsedTranslationKey> found = scanTranslationKeys(source, QStringLiteral("sample.qml"));
        QStringList keys;
        for (const UsedTranslationKey &entry : found)
            keys.append(entry.key);
        QCOMPARE(keys, used);
        QCOMPARE(unknownTranslationKeys(found, englishTable()), unknown);
    }

    // Rows list literals that would reach the screen without a lookup. Text inside qsTr() is left
    // out, as are strings without letters and properties that aren't shown, such as objectName.
    void shownLiterals_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("text") << R"(Label { text: "Close" })" << QStringList{"sample.qml:1: Close"};
        QTest::newRow("raw keys through Bidi")
            << "a\ntext: Bidi.directed(n >= 1 ? \"counting_down \" + n + \"s\" : \"transitioning\")"
            << QStringList{"sample.qml:2: counting_down ", "sample.qml:2: transitioning"};
        // The scan of a value must stop at its semicolon, or "monospace" would be taken for a part
        // of the text. The ": " has no letters and isn't reported.
        QTest::newRow("value ends at a semicolon")
            << R"(Label { text: qsTr("a") + ": " + n; font.family: "monospace" })" << QStringList{};
        QTest::newRow("tooltip and title") << "ToolTip.text: 'Paste'; title: \"تأكيد المسح\""
                                           << QStringList{"sample.qml:1: Paste", "sample.qml:1: تأكيد المسح"};
        QTest::newRow("snackbar title and text")
            << R"(SnackbarService.show("Error", "تم الحفظ", SnackbarService.Kind.error))"
            << QStringList{"sample.qml:1: Error", "sample.qml:1: تم الحفظ"};
        // A call that shows a notice counts like a text property, and its number argument is
        // passed over.
        QTest::newRow("notice") << R"(notice.show("Copied", 1000))" << QStringList{"sample.qml:1: Copied"};
        QTest::newRow("looked up") << R"(text: qsTr("Close"); SnackbarService.show(qsTr("a"), qsTr("b")))"
                                   << QStringList{};
        QTest::newRow("no letters") << R"(text: "16:9"; label: Glyphs.heart; text: "")" << QStringList{};
        QTest::newRow("other property") << R"(objectName: "closeButton"; subtitle: model.name)" << QStringList{};
    }

    void shownLiterals()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, shown);
        QCOMPARE(describeLiterals(scanShownLiterals(source, QStringLiteral("sample.qml"))), shown);
    }

    void arabicLiterals_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("found");
        // The C++ compiler turns the escapes into Arabic letters, so the scanner gets the letters
        // themselves. In a raw string it would see backslashes. One Arabic letter is enough for
        // the whole literal to be reported, with its Latin part.
        QTest::newRow("C++") << "f(QStringLiteral(\"Exception: \u0641\u0634\u0644\"));\nQStringLiteral(\"ok\")"
                             << QStringList{"sample.qml:1: Exception: \u0641\u0634\u0644"};
        QTest::newRow("QML, single quotes") << "x\ny\nshow('\u062a\u0645', 1)" << QStringList{"sample.qml:3: \u062a\u0645"};
        // Arabic in a comment never reaches the screen, so it must not be reported.
        QTest::newRow("comment") << "// \u062a\u0645\nf(\"plain\")" << QStringList{};
    }

    void arabicLiterals()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, found);
        QCOMPARE(describeLiterals(scanArabicLiterals(source, QStringLiteral("sample.qml"))), found);
    }

    // Arabic shows only from the Arabic table, but for the names that read the same in every language.
    void noArabicOutsideTables()
    {
        const TranslationKeyScan scan = scanTranslationKeysInTree(QStringLiteral(ZELTO_SOURCE_DIR));
        // A wrong directory would give an empty scan, and the test would pass without having
        // looked at anything.
        QVERIFY(scan.files > 0);
        const QStringList ownNames{QStringLiteral("العربية"), QStringLiteral("Arabic (العربية)")};
        // Arabic that is data, not interface: the assistant's prompts, the genre names matched in
        // the providers' lists, the demo channels' names, the live-channel name hints, and the page
        // that a browser on another device gets from device sync.
        const QStringList dataFiles{
            QStringLiteral("/ai/ai_prompts.cpp"),
            QStringLiteral("/vod/catalogue_filters.cpp"),
            QStringLiteral("/accounts/playlists/demo_content.cpp"),
            QStringLiteral("/player/controller/stream_configuration.cpp"),
            QStringLiteral("/sync/zelto_connect_service.cpp"),
        };
        QList<UsedTranslationKey> arabic;
        for (const UsedTranslationKey &entry : scan.arabicLiterals) {
            // Each entry starts with a slash, so the comparison covers whole directory names. A
            // file that is moved or renamed drops out of the exception, and its literals are
            // reported.
            const bool data = std::any_of(dataFiles.cbegin(), dataFiles.cend(),
                                          [&](const QString &file) { return entry.file.endsWith(file); });
            // Names are compared as whole literals: a longer text that merely contains one of them
            // is still reported.
            if (!data && !ownNames.contains(entry.key))
                arabic.append(entry);
        }
        QVERIFY2(arabic.isEmpty(), qPrintable(QStringLiteral("Arabic outside the tables:\n")
                                              + describeLiterals(arabic).join(u'\n')));
    }

    void keysUsedInSourcesExist()
    {
        const QString root = QStringLiteral(ZELTO_SOURCE_DIR);
        QVERIFY(QDir(root).exists());
        const TranslationKeyScan scan = scanTranslationKeysInTree(root);
        QVERIFY(scan.files > 0);
        // Keys in a file that can't be read would otherwise go unchecked without a word.
        QVERIFY2(scan.unreadable.isEmpty(), qPrintable(scan.unreadable.join(u'\n')));
        // Comparing with English is enough, since it is the table that the other languages fall
        // back to and tables() keeps their keys within it.
        const QStringList unknown = unknownTranslationKeys(scan.used, englishTable());
        QVERIFY2(unknown.isEmpty(),
                 qPrintable(QStringLiteral("keys missing from the English table:\n") + unknown.join(u'\n')));
    }

    void qmlSceneFollowsLanguage()
    {
        AppLanguage &language = m_language;
        // The scene has to start left to right, whatever language an earlier test used.
        language.setLanguage(QStringLiteral("en"));
        QQmlEngine engine;
        QmlTestScene scene(engine);
        // The root item takes its mirroring from AppLanguage and hands it down to its children, so
        // the row and the list need no direction of their own. The last Text shows the same
        // direction through a binding in QML.
        QVERIFY2(scene.loadData(R"(
import QtQuick
import Zelto.Core

Item {
    width: 320; height: 140
    LayoutMirroring.enabled: AppLanguage.rightToLeft
    LayoutMirroring.childrenInherit: true

    Item {
        anchors.fill: parent
        Row {
            objectName: "row"
            width: parent.width
            Text { objectName: "title"; text: qsTr("settings") }
            Rectangle { objectName: "box"; width: 20; height: 20 }
        }
        ListView {
            objectName: "list"
            y: 40; width: parent.width; height: 40
            orientation: ListView.Horizontal
            model: 3
            delegate: Rectangle { width: 40; height: 40 }
        }
        Text { objectName: "direction"; y: 100; text: AppLanguage.layoutDirection === Qt.RightToLeft ? "rtl" : "ltr" }
    }
}
)"),
                 qPrintable(scene.errors()));
        QQuickItem *row = scene.findItem(QStringLiteral("row"));
        QQuickItem *title = scene.findItem(QStringLiteral("title"));
        QQuickItem *box = scene.findItem(QStringLiteral("box"));
        QQuickItem *list = scene.findItem(QStringLiteral("list"));
        QQuickItem *direction = scene.findItem(QStringLiteral("direction"));
        // The pointers are used without further checks below, so a missing item has to stop the
        // test here.
        QVERIFY(row && title && box && list && direction);
        // Created after the first setLanguage(), so the counts below hold only the changes made
        // from here on.
        QSignalSpy directionChanges(&language, &AppLanguage::layoutDirectionChanged);

        // A failing comparison returns from this lambda only and not from the test. The caller
        // therefore asks currentTestFailed() where more steps follow.
        const auto expectLeftToRight = [&](const QString &titleText) {
            QCOMPARE(title->property("text").toString(), titleText);
            QCOMPARE(effectiveDirection(row), Qt::LeftToRight);
            QCOMPARE(effectiveDirection(list), Qt::LeftToRight);
            QCOMPARE(direction->property("text").toString(), QStringLiteral("ltr"));
            // A Row places its children in a later layout pass, so the positions are waited for.
            // The texts and directions change at once and are compared directly.
            QTRY_VERIFY(box->x() > title->x());
        };
        expectLeftToRight(QStringLiteral("Settings"));
        if (QTest::currentTestFailed())
            return;

        language.setLanguage(QStringLiteral("ar"));
        // No reload comes before this check: the binding with qsTr() has to be evaluated again
        // during setLanguage() itself.
        QCOMPARE(title->property("text").toString(), QStringLiteral("الإعدادات"));
        QCOMPARE(effectiveDirection(row), Qt::RightToLeft);
        QCOMPARE(effectiveDirection(list), Qt::RightToLeft);
        QCOMPARE(direction->property("text").toString(), QStringLiteral("rtl"));
        // In the mirrored row the title, which is the first child, stands at the right, so the box
        // has the smaller x.
        QTRY_VERIFY(box->x() < title->x());
        // One change of direction must send one signal, not one for each item or binding.
        QCOMPARE(directionChanges.count(), 1);

        language.setLanguage(QStringLiteral("en"));
        expectLeftToRight(QStringLiteral("Settings"));
        if (QTest::currentTestFailed())
            return;
        // Going back to English is the second change. French below adds none, because its
        // direction is the same as that of English.
        QCOMPARE(directionChanges.count(), 2);

        // French keeps the direction and still re-renders the text.
        language.setLanguage(QStringLiteral("fr"));
        expectLeftToRight(QStringLiteral("Paramètres"));
        QCOMPARE(directionChanges.count(), 2);
        language.setLanguage(QStringLiteral("en"));
    }
};

// The scene needs a GUI application, which the guiless main used for the storage and registry
// tests doesn't create.
QTEST_MAIN(TestTranslations)
#include "test_translations.moc"

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Zelto</name>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Geräte-ID</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>device_id</source>
        <translation>Geräte-ID</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>clear_all</source>
        <translation>Alles löschen</translation>
    </message>
    <message>
        <source>deselect_all</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>select_all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>searching</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>coming_soon</source>
        <translation>Demnächst verfügbar</translation>
    </message>
    <message>
        <source>legal_disclaimer_title</source>
        <translation>Rechtlicher Hinweis</translation>
    </message>
    <message>
        <source>legal_disclaimer_content</source>
        <translation>Zelto Player ist ausschließlich eine Mediaplayer-Anwendung:
• Sie enthält keinerlei Medieninhalte und stellt auch keine bereit oder verbreitet sie.
• Nutzer müssen ihre eigenen Inhalte auf legalem Weg bereitstellen.
• Zelto Player steht in keiner Verbindung zu Drittanbietern.
• Nutzer sind allein für die Inhalte verantwortlich, auf die sie zugreifen.</translation>
    </message>
    <message>
        <source>i_agree</source>
        <translation>Ich stimme zu</translation>
    </message>
    <message>
        <source>splash_disclaimer_bottom</source>
        <translation>Zelto Player ist ausschließlich ein Mediaplayer und stellt keine Inhalte bereit.</translation>
    </message>
    <message>
        <source>demo_mode</source>
        <translation>Demomodus</translation>
    </message>
    <message>
        <source>demo_mode_title</source>
        <translation>Sofort-Demomodus</translation>
    </message>
    <message>
        <source>demo_mode_desc</source>
        <translation>Entdecken Sie den Player, Livestreams und Open-Source-Filme (Creative Commons) sofort – ganz ohne Zugangsdaten oder Abonnement.</translation>
    </message>
    <message>
        <source>live_demo_channels</source>
        <translation>Live-Demosender</translation>
    </message>
    <message>
        <source>open_source_movies</source>
        <translation>Open-Source-Filme</translation>
    </message>
    <message>
        <source>hls_high_quality</source>
        <translation>HLS in hoher Qualität</translation>
    </message>
    <message>
        <source>start_demo_now</source>
        <translation>Demo jetzt starten</translation>
    </message>
    <message>
        <source>start_demo</source>
        <translation>Demo starten</translation>
    </message>
    <message>
        <source>user_add_failed</source>
        <translation>Benutzer konnte nicht hinzugefügt werden</translation>
    </message>
    <message>
        <source>user_added</source>
        <translation>Benutzer erfolgreich hinzugefügt</translation>
    </message>
    <message>
        <source>user_update_failed</source>
        <translation>Benutzer konnte nicht aktualisiert werden</translation>
    </message>
    <message>
        <source>user_updated</source>
        <translation>Benutzer erfolgreich aktualisiert</translation>
    </message>
    <message>
        <source>user_delete_failed</source>
        <translation>Benutzer konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>user_deleted</source>
        <translation>Benutzer erfolgreich gelöscht</translation>
    </message>
    <message>
        <source>stream_format</source>
        <translation>Streamformat</translation>
    </message>
    <message>
        <source>confirm_delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>delete_user_confirmation</source>
        <translation>Möchten Sie den Benutzer „@name“ wirklich löschen?</translation>
    </message>
    <message>
        <source>users_list</source>
        <translation>Benutzerliste</translation>
    </message>
    <message>
        <source>playlist_name_hint</source>
        <translation>Name der Playlist</translation>
    </message>
    <message>
        <source>server_url_hint</source>
        <translation>Server-URL</translation>
    </message>
    <message>
        <source>username_hint</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>password_hint</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>login_button</source>
        <translation>ANMELDEN</translation>
    </message>
    <message>
        <source>switch_user</source>
        <translation>Benutzer wechseln</translation>
    </message>
    <message>
        <source>device_id_label</source>
        <translation>Geräte-ID:</translation>
    </message>
    <message>
        <source>login_failed_or_expired</source>
        <translation>Anmeldung fehlgeschlagen oder Abonnement abgelaufen</translation>
    </message>
    <message>
        <source>edit_user</source>
        <translation>Benutzer bearbeiten</translation>
    </message>
    <message>
        <source>add_source</source>
        <translation>Quelle hinzufügen</translation>
    </message>
    <message>
        <source>m3u_url_hint</source>
        <translation>M3U-URL</translation>
    </message>
    <message>
        <source>m3u_file_path</source>
        <translation>Pfad der M3U-Datei</translation>
    </message>
    <message>
        <source>invalid_server_url</source>
        <translation>Die Server-URL muss mit http:// oder https:// beginnen</translation>
    </message>
    <message>
        <source>invalid_m3u_url</source>
        <translation>Die M3U-URL muss mit http:// oder https:// beginnen</translation>
    </message>
    <message>
        <source>user_saved_successfully</source>
        <translation>Benutzer erfolgreich gespeichert</translation>
    </message>
    <message>
        <source>no_users</source>
        <translation>Keine Benutzer</translation>
    </message>
    <message>
        <source>protected_account</source>
        <translation>Geschütztes Konto</translation>
    </message>
    <message>
        <source>local_file</source>
        <translation>Lokale Datei</translation>
    </message>
    <message>
        <source>free_content</source>
        <translation>Kostenlose Inhalte</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Videoeinstellungen</translation>
    </message>
    <message>
        <source>Open Local File</source>
        <translation>Lokale Datei öffnen</translation>
    </message>
    <message>
        <source>Open Network Stream</source>
        <translation>Netzwerkstream öffnen</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Wiedergabegeschwindigkeit</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>Audiospuren</translation>
    </message>
    <message>
        <source>Video Tracks</source>
        <translation>Videospuren</translation>
    </message>
    <message>
        <source>Download Tips</source>
        <translation>Download-Tipps</translation>
    </message>
    <message>
        <source>No subtitles found</source>
        <translation>Keine Untertitel gefunden</translation>
    </message>
    <message>
        <source>Failed to search subtitles</source>
        <translation>Untertitelsuche fehlgeschlagen</translation>
    </message>
    <message>
        <source>Search Subtitles</source>
        <translation>Untertitel suchen</translation>
    </message>
    <message>
        <source>Movie or Episode name...</source>
        <translation>Name des Films oder der Folge...</translation>
    </message>
    <message>
        <source>Search Online</source>
        <translation>Online suchen</translation>
    </message>
    <message>
        <source>Open Local Subtitle</source>
        <translation>Lokale Untertiteldatei öffnen</translation>
    </message>
    <message>
        <source>API Key Settings</source>
        <translation>API-Schlüssel-Einstellungen</translation>
    </message>
    <message>
        <source>Disable Subtitles</source>
        <translation>Untertitel ausschalten</translation>
    </message>
    <message>
        <source>Enable Subtitles</source>
        <translation>Untertitel einschalten</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Sync Delay</source>
        <translation>Synchronisationsverzögerung</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation>Durchscheinend</translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation>Deckend schwarz</translation>
    </message>
    <message>
        <source>Enter Video URL</source>
        <translation>Video-URL eingeben</translation>
    </message>
    <message>
        <source>Failed to pick video file</source>
        <translation>Videodatei konnte nicht ausgewählt werden</translation>
    </message>
    <message>
        <source>Failed to pick subtitle file</source>
        <translation>Untertiteldatei konnte nicht ausgewählt werden</translation>
    </message>
    <message>
        <source>The file picker could not open.</source>
        <translation>Die Dateiauswahl konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The folder picker could not open.</source>
        <translation>Die Ordnerauswahl konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Failed to play video from URL:</source>
        <translation>Video konnte nicht von dieser URL abgespielt werden:</translation>
    </message>
    <message>
        <source>Choose subtitles with high download count</source>
        <translation>Wählen Sie Untertitel mit vielen Downloads</translation>
    </message>
    <message>
        <source>If 404 error occurs, try another subtitle</source>
        <translation>Bei einem 404-Fehler einen anderen Untertitel versuchen</translation>
    </message>
    <message>
        <source>Some files may be temporarily unavailable</source>
        <translation>Einige Dateien sind möglicherweise vorübergehend nicht verfügbar</translation>
    </message>
    <message>
        <source>Add API key in settings for better results</source>
        <translation>Für bessere Ergebnisse einen API-Schlüssel in den Einstellungen hinzufügen</translation>
    </message>
    <message>
        <source>Subtitle Settings</source>
        <translation>Untertiteleinstellungen</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>episode</source>
        <translation>Folge</translation>
    </message>
    <message>
        <source>auto_play_next</source>
        <translation>Nächste automatisch abspielen</translation>
    </message>
    <message>
        <source>play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>next_episode_countdown</source>
        <translation>Nächste Folge in 5...4...3...2...1...</translation>
    </message>
    <message>
        <source>next_episode</source>
        <translation>Nächste Folge</translation>
    </message>
    <message>
        <source>previous_episode</source>
        <translation>Vorherige Folge</translation>
    </message>
    <message>
        <source>next_channel</source>
        <translation>Nächster Sender</translation>
    </message>
    <message>
        <source>previous_channel</source>
        <translation>Vorheriger Sender</translation>
    </message>
    <message>
        <source>pip</source>
        <translation>Bild-im-Bild</translation>
    </message>
    <message>
        <source>cast_to_tv</source>
        <translation>Auf den Fernseher streamen</translation>
    </message>
    <message>
        <source>reconnecting</source>
        <translation>Verbindung wird wiederhergestellt...</translation>
    </message>
    <message>
        <source>streaming</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>search_results_for</source>
        <translation>Suchergebnisse für</translation>
    </message>
    <message>
        <source>size_label</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>hardware_decoding</source>
        <translation>Hardware-Dekodierung</translation>
    </message>
    <message>
        <source>subtitle_preview</source>
        <translation>Dies ist eine Untertitelvorschau</translation>
    </message>
    <message>
        <source>resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>clipboard_empty</source>
        <translation>Die Zwischenablage ist leer</translation>
    </message>
    <message>
        <source>recovering_stream</source>
        <translation>Stream wird wiederhergestellt...</translation>
    </message>
    <message>
        <source>unsupported</source>
        <translation>Nicht unterstützt</translation>
    </message>
    <message>
        <source>download_action</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>no_results_for</source>
        <translation>Keine Ergebnisse für</translation>
    </message>
    <message>
        <source>no_channels</source>
        <translation>Keine Sender</translation>
    </message>
    <message>
        <source>no_categories</source>
        <translation>Keine Kategorien</translation>
    </message>
    <message>
        <source>live</source>
        <translation>LIVE</translation>
    </message>
    <message>
        <source>live_tv</source>
        <translation>LIVE-TV</translation>
    </message>
    <message>
        <source>rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>seasons</source>
        <translation>Staffeln</translation>
    </message>
    <message>
        <source>episodes</source>
        <translation>Folgen</translation>
    </message>
    <message>
        <source>watchlist</source>
        <translation>Merkliste</translation>
    </message>
    <message>
        <source>no_content_available</source>
        <translation>Keine Inhalte verfügbar</translation>
    </message>
    <message>
        <source>season</source>
        <translation>Staffel</translation>
    </message>
    <message>
        <source>similar_content</source>
        <translation>Ähnliche Inhalte</translation>
    </message>
    <message>
        <source>no_description_available</source>
        <translation>Keine Beschreibung verfügbar</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Filme</translation>
    </message>
    <message>
        <source>episode_no</source>
        <translation>Folge Nr.</translation>
    </message>
    <message>
        <source>movies</source>
        <translation>FILME</translation>
    </message>
    <message>
        <source>series</source>
        <translation>SERIEN</translation>
    </message>
    <message>
        <source>silent_preview</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>no_recently_watched</source>
        <translation>Keine kürzlich angesehenen Titel</translation>
    </message>
    <message>
        <source>seasons_and_episodes</source>
        <translation>Staffeln &amp; Folgen</translation>
    </message>
    <message>
        <source>remove_watchlist</source>
        <translation>Von der Merkliste entfernen</translation>
    </message>
    <message>
        <source>Search categories...</source>
        <translation>Kategorien durchsuchen...</translation>
    </message>
    <message>
        <source>No categories</source>
        <translation>Keine Kategorien</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Hide/Show Sidebar</source>
        <translation>Seitenleiste aus-/einblenden</translation>
    </message>
    <message>
        <source>Search movies &amp; series...</source>
        <translation>Filme &amp; Serien suchen...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Keine Ergebnisse gefunden</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>PIN eingeben</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>top_navigation_bar</source>
        <translation>Obere Navigationsleiste</translation>
    </message>
    <message>
        <source>smart_preview_resume</source>
        <translation>Intelligentes Fortsetzen nach der Vorschau</translation>
    </message>
    <message>
        <source>parental_control</source>
        <translation>Kindersicherung</translation>
    </message>
    <message>
        <source>home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>hide_categories</source>
        <translation>Kategorien ausblenden</translation>
    </message>
    <message>
        <source>continue_watching</source>
        <translation>Weiterschauen</translation>
    </message>
    <message>
        <source>locked_categories</source>
        <translation>Gesperrte Kategorien</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>radio</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>recommendations</source>
        <translation>Empfehlungen</translation>
    </message>
    <message>
        <source>External Video</source>
        <translation>Externes Video</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>attach_image</source>
        <translation>Bild anhängen</translation>
    </message>
    <message>
        <source>send_feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Configure playback and app behaviors</source>
        <translation>Wiedergabe und App-Verhalten konfigurieren</translation>
    </message>
    <message>
        <source>UI Scale (Resolution)</source>
        <translation>UI-Skalierung (Auflösung)</translation>
    </message>
    <message>
        <source>60% (Very Small)</source>
        <translation>60 % (sehr klein)</translation>
    </message>
    <message>
        <source>80% (Small)</source>
        <translation>80 % (klein)</translation>
    </message>
    <message>
        <source>100% (Default)</source>
        <translation>100 % (Standard)</translation>
    </message>
    <message>
        <source>120% (Large)</source>
        <translation>120 % (groß)</translation>
    </message>
    <message>
        <source>150% (Very Large)</source>
        <translation>150 % (sehr groß)</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>Streamformat</translation>
    </message>
    <message>
        <source>Toggle Continue Watching</source>
        <translation>„Weiterschauen“ anzeigen</translation>
    </message>
    <message>
        <source>Show continue watching section</source>
        <translation>Bereich „Weiterschauen“ anzeigen</translation>
    </message>
    <message>
        <source>toggle_recommendations</source>
        <translation>Empfehlungen anzeigen</translation>
    </message>
    <message>
        <source>Hardware Decoding</source>
        <translation>Hardware-Dekodierung</translation>
    </message>
    <message>
        <source>Enable hardware acceleration</source>
        <translation>Hardwarebeschleunigung aktivieren</translation>
    </message>
    <message>
        <source>Auto-play Next</source>
        <translation>Nächste automatisch abspielen</translation>
    </message>
    <message>
        <source>Automatically play next episode</source>
        <translation>Nächste Folge automatisch abspielen</translation>
    </message>
    <message>
        <source>EPG Time Shift</source>
        <translation>EPG-Zeitverschiebung</translation>
    </message>
    <message>
        <source>Shift EPG time (Hours)</source>
        <translation>EPG-Zeit verschieben (Stunden)</translation>
    </message>
    <message>
        <source>Advanced TMDB Filters</source>
        <translation>Erweiterte TMDB-Filter</translation>
    </message>
    <message>
        <source>Enable local DB for advanced category filtering</source>
        <translation>Lokale Datenbank für erweiterte Kategoriefilter aktivieren</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Spracheinstellungen</translation>
    </message>
    <message>
        <source>Choose your preferred language</source>
        <translation>Wählen Sie Ihre bevorzugte Sprache</translation>
    </message>
    <message>
        <source>Adjust subtitle appearance</source>
        <translation>Darstellung der Untertitel anpassen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Content Filtering</source>
        <translation>Inhaltsfilter</translation>
    </message>
    <message>
        <source>Filter channels and media by keywords</source>
        <translation>Sender und Medien nach Stichwörtern filtern</translation>
    </message>
    <message>
        <source>Hide Categories</source>
        <translation>Kategorien ausblenden</translation>
    </message>
    <message>
        <source>Select categories to hide</source>
        <translation>Auszublendende Kategorien auswählen</translation>
    </message>
    <message>
        <source>Hide All</source>
        <translation>Alle ausblenden</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Alle einblenden</translation>
    </message>
    <message>
        <source>Lock All</source>
        <translation>Alle sperren</translation>
    </message>
    <message>
        <source>Unlock All</source>
        <translation>Alle entsperren</translation>
    </message>
    <message>
        <source>Parental Control</source>
        <translation>Kindersicherung</translation>
    </message>
    <message>
        <source>Configure PIN and lock categories</source>
        <translation>PIN festlegen und Kategorien sperren</translation>
    </message>
    <message>
        <source>PIN Protection</source>
        <translation>PIN-Schutz</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>PIN ändern</translation>
    </message>
    <message>
        <source>Locked Categories</source>
        <translation>Gesperrte Kategorien</translation>
    </message>
    <message>
        <source>Enter New PIN</source>
        <translation>Neue PIN eingeben</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nicht festgelegt</translation>
    </message>
    <message>
        <source>Storage &amp; Cache</source>
        <translation>Speicher &amp; Cache</translation>
    </message>
    <message>
        <source>Manage application storage</source>
        <translation>App-Speicher verwalten</translation>
    </message>
    <message>
        <source>Clear Live TV Cache</source>
        <translation>Live-TV-Cache leeren</translation>
    </message>
    <message>
        <source>Optimize live channels speed</source>
        <translation>Beschleunigt die Live-Sender</translation>
    </message>
    <message>
        <source>Clear Movies Cache</source>
        <translation>Film-Cache leeren</translation>
    </message>
    <message>
        <source>Optimize VOD speed</source>
        <translation>Beschleunigt Video on Demand</translation>
    </message>
    <message>
        <source>Clear Series Cache</source>
        <translation>Serien-Cache leeren</translation>
    </message>
    <message>
        <source>Optimize series speed</source>
        <translation>Beschleunigt die Serien</translation>
    </message>
    <message>
        <source>Clear Watch Lists</source>
        <translation>Merklisten leeren</translation>
    </message>
    <message>
        <source>Reset history</source>
        <translation>Verlauf zurücksetzen</translation>
    </message>
    <message>
        <source>Account Information</source>
        <translation>Kontoinformationen</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>Kontoinfo</translation>
    </message>
    <message>
        <source>Your subscription details</source>
        <translation>Details zu Ihrem Abonnement</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>Ablaufdatum</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Remaining Days</source>
        <translation>Verbleibende Tage</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>OS</source>
        <translation>Betriebssystem</translation>
    </message>
    <message>
        <source>Cores</source>
        <translation>Kerne</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Low Memory Mode</source>
        <translation>Modus für wenig Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>TMDB API</source>
        <translation>TMDB-API</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Clear session and return to login</source>
        <translation>Sitzung beenden und zur Anmeldung zurückkehren</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>Live-TV</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serien</translation>
    </message>
    <message>
        <source>Content Filter</source>
        <translation>Inhaltsfilter</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Select storage path for Live TV recordings</source>
        <translation>Speicherort für Live-TV-Aufnahmen auswählen</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Recording Path</source>
        <translation>Aufnahmeordner</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Nicht ausgewählt</translation>
    </message>
    <message>
        <source>This is a subtitle preview</source>
        <translation>Dies ist eine Untertitelvorschau</translation>
    </message>
    <message>
        <source>No categories found</source>
        <translation>Keine Kategorien gefunden</translation>
    </message>
    <message>
        <source>top_navigation_bar_desc</source>
        <translation>Einblenden durch Wischen nach unten, Zeigen auf den oberen Rand oder die OBEN-Taste der Fernbedienung. Wird nach einigen Sekunden automatisch ausgeblendet.</translation>
    </message>
    <message>
        <source>smart_preview_resume_desc</source>
        <translation>Die Vollbildwiedergabe genau an der Stelle fortsetzen, die in der Folgenvorschau erreicht wurde</translation>
    </message>
    <message>
        <source>updating_categories</source>
        <translation>Wird aktualisiert...</translation>
    </message>
    <message>
        <source>categories_updated</source>
        <translation>Kategorien erfolgreich aktualisiert</translation>
    </message>
    <message>
        <source>no_recommendations</source>
        <translation>Keine Empfehlungen verfügbar</translation>
    </message>
    <message>
        <source>expiry_label</source>
        <translation>Ablauf:</translation>
    </message>
    <message>
        <source>remaining_days_label</source>
        <translation>Verbleibende Tage:</translation>
    </message>
    <message>
        <source>epg_time_shift</source>
        <translation>EPG-Zeitverschiebung</translation>
    </message>
    <message>
        <source>tmdb_attribution</source>
        <translation>Dieses Produkt nutzt die TMDB-API, wird aber von TMDB weder unterstützt noch zertifiziert.</translation>
    </message>
    <message>
        <source>recording_space_warning</source>
        <translation>Bitte stellen Sie vor der Aufnahme sicher, dass genügend Speicherplatz frei ist.</translation>
    </message>
    <message>
        <source>show_recommendations_desc</source>
        <translation>Bereich mit Empfehlungen auf der Startseite anzeigen</translation>
    </message>
    <message>
        <source>enter_keywords_comma_separated</source>
        <translation>Stichwörter durch Kommas getrennt eingeben (z. B. Nachrichten, Erwachsene, Test)</translation>
    </message>
    <message>
        <source>filter_keywords_hint</source>
        <translation>Nachrichten, Sport, ...</translation>
    </message>
    <message>
        <source>scan_qr_to_copy_device_id</source>
        <translation>QR-Code mit der Handykamera scannen, um die Geräte-ID zu kopieren</translation>
    </message>
    <message>
        <source>device_id_copied</source>
        <translation>Geräte-ID in die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>recording_path</source>
        <translation>Aufnahmeordner</translation>
    </message>
    <message>
        <source>add_schedule</source>
        <translation>Zeitplan hinzufügen</translation>
    </message>
    <message>
        <source>Add Scheduled Recording</source>
        <translation>Geplante Aufnahme hinzufügen</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Kategorie auswählen</translation>
    </message>
    <message>
        <source>Select Channel</source>
        <translation>Sender auswählen</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>Pick Time</source>
        <translation>Uhrzeit wählen</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <source>Please select a channel</source>
        <translation>Bitte einen Sender auswählen</translation>
    </message>
    <message>
        <source>Please select start and end times</source>
        <translation>Bitte Start- und Endzeit auswählen</translation>
    </message>
    <message>
        <source>End time must be after start time</source>
        <translation>Die Endzeit muss nach der Startzeit liegen</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>Zeitplan löschen</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this scheduled recording?</source>
        <translation>Möchten Sie diese geplante Aufnahme wirklich löschen?</translation>
    </message>
    <message>
        <source>android_bg_record_warning</source>
        <translation>Hinweis für Android-Nutzer: Wird die App vollständig geschlossen, kann das System die Hintergrundaufnahme zum Energiesparen anhalten. Für zuverlässige Ergebnisse lassen Sie die App geöffnet.</translation>
    </message>
    <message>
        <source>casting_to</source>
        <translation>Streamen auf</translation>
    </message>
    <message>
        <source>rescan</source>
        <translation>Erneut suchen</translation>
    </message>
    <message>
        <source>searching_devices</source>
        <translation>Suche nach Fernsehern im WLAN...</translation>
    </message>
    <message>
        <source>no_cast_devices</source>
        <translation>Keine Fernseher gefunden. Stellen Sie sicher, dass Fernseher und Handy im selben WLAN sind.</translation>
    </message>
    <message>
        <source>disconnect_cast</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>resume_locally</source>
        <translation>Auf dem Handy fortsetzen</translation>
    </message>
    <message>
        <source>ai_assistant</source>
        <translation>KI-Assistent</translation>
    </message>
    <message>
        <source>ai_settings</source>
        <translation>KI-Einstellungen</translation>
    </message>
    <message>
        <source>ai_key_missing</source>
        <translation>Bitte konfigurieren Sie Ihren Gemini-API-Schlüssel in den KI-Einstellungen.</translation>
    </message>
    <message>
        <source>ai_connection_error</source>
        <translation>Fehler bei der Verbindung zum KI-Dienst.</translation>
    </message>
    <message>
        <source>ai_connection_failed</source>
        <translation>Der KI-Dienst ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>ai_family_check</source>
        <translation>Familien-Sicherheitscheck</translation>
    </message>
    <message>
        <source>ai_chat_hint</source>
        <translation>Fragen Sie nach Filmen oder zur Bedienung der App...</translation>
    </message>
    <message>
        <source>ai_save_key</source>
        <translation>Schlüssel speichern</translation>
    </message>
    <message>
        <source>ai_clear_key</source>
        <translation>Schlüssel löschen</translation>
    </message>
    <message>
        <source>ai_key_hint</source>
        <translation>Geben Sie Ihren Gemini-API-Schlüssel ein</translation>
    </message>
    <message>
        <source>ai_clear_cache</source>
        <translation>KI-Cache leeren</translation>
    </message>
    <message>
        <source>ai_cache_cleared</source>
        <translation>KI-Cache geleert</translation>
    </message>
    <message>
        <source>ai_key_saved</source>
        <translation>API-Schlüssel gespeichert</translation>
    </message>
    <message>
        <source>ai_key_cleared</source>
        <translation>API-Schlüssel gelöscht</translation>
    </message>
    <message>
        <source>ai_settings_desc</source>
        <translation>KI-Assistent für Filmempfehlungen und Familien-Sicherheitschecks konfigurieren.</translation>
    </message>
    <message>
        <source>ai_not_suitable</source>
        <translation>Nicht familiengeeignet</translation>
    </message>
    <message>
        <source>ai_suitable</source>
        <translation>Familiengeeignet</translation>
    </message>
    <message>
        <source>ai_needs_guidance</source>
        <translation>Begleitung durch Eltern empfohlen</translation>
    </message>
    <message>
        <source>ai_safety_error</source>
        <translation>Fehler beim Sicherheitscheck</translation>
    </message>
    <message>
        <source>ai_response_blocked</source>
        <translation>Das KI-Modell hat die Antwort blockiert oder ein leeres Ergebnis geliefert. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ai_suggest_1</source>
        <translation>Empfiehl mir die 3 besten Actionfilme der letzten zwei Jahre.</translation>
    </message>
    <message>
        <source>ai_suggest_2</source>
        <translation>Welches sind die am besten bewerteten Mystery- und Dramaserien?</translation>
    </message>
    <message>
        <source>ai_suggest_3</source>
        <translation>Ich möchte Vorschläge für lustige Familienkomödien.</translation>
    </message>
    <message>
        <source>ai_suggest_4</source>
        <translation>Empfiehl mir 3 sehenswerte Science-Fiction-Serien.</translation>
    </message>
    <message>
        <source>ai_suggest_5</source>
        <translation>Was sind die besten Psychohorrorfilme?</translation>
    </message>
    <message>
        <source>ai_suggest_6</source>
        <translation>Gib mir eine Liste der besten klassischen Liebesfilme.</translation>
    </message>
    <message>
        <source>ai_save_settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>ai_test_connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>ai_clear_settings</source>
        <translation>Einstellungen löschen</translation>
    </message>
    <message>
        <source>ai_select_provider</source>
        <translation>Anbieter auswählen</translation>
    </message>
    <message>
        <source>ai_api_key</source>
        <translation>API-Schlüssel</translation>
    </message>
    <message>
        <source>ai_selected_model</source>
        <translation>Ausgewähltes Modell</translation>
    </message>
    <message>
        <source>ai_get_free_key</source>
        <translation>Kostenlosen Schlüssel erhalten bei</translation>
    </message>
    <message>
        <source>radio_stations</source>
        <translation>Radiosender</translation>
    </message>
    <message>
        <source>search_radio_station</source>
        <translation>Radiosender suchen</translation>
    </message>
    <message>
        <source>remove_station</source>
        <translation>Sender entfernen</translation>
    </message>
    <message>
        <source>update_available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>update_new_version</source>
        <translation>Eine neue Version ist verfügbar!</translation>
    </message>
    <message>
        <source>update_latest_version</source>
        <translation>Neueste Version:</translation>
    </message>
    <message>
        <source>update_release_notes</source>
        <translation>Versionshinweise:</translation>
    </message>
    <message>
        <source>update_later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>update_now</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Sync Live</source>
        <translation>Live synchronisieren</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Exit Fullscreen</source>
        <translation>Vollbild beenden</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Als Nächstes: %1</translation>
    </message>
    <message>
        <source>next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>please_enter_name</source>
        <translation>Bitte einen Namen eingeben</translation>
    </message>
    <message>
        <source>enter_pin_for_zelto_connect</source>
        <translation>PIN für Zelto Connect eingeben</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Please enter an API Key</source>
        <translation>Bitte einen API-Schlüssel eingeben</translation>
    </message>
    <message>
        <source>Please enter an API Key first</source>
        <translation>Bitte zuerst einen API-Schlüssel eingeben</translation>
    </message>
    <message>
        <source>Testing connection...</source>
        <translation>Verbindung wird getestet...</translation>
    </message>
    <message>
        <source>Response from </source>
        <translation>Antwort von </translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>API-Schlüssel</translation>
    </message>
    <message>
        <source>Selected Model</source>
        <translation>Gewähltes Modell</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>Basis-URL</translation>
    </message>
    <message>
        <source>Connection Successful</source>
        <translation>Verbindung erfolgreich</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Violence &amp; Gore: </source>
        <translation>Gewalt und Blut: </translation>
    </message>
    <message>
        <source>Nudity &amp; Sexual Content: </source>
        <translation>Nacktheit und sexuelle Inhalte: </translation>
    </message>
    <message>
        <source>Profanity &amp; Language: </source>
        <translation>Schimpfwörter und Sprache: </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Select Voice Language</source>
        <translation>Sprache der Spracheingabe wählen</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <source>Change Voice Language</source>
        <translation>Sprache der Spracheingabe ändern</translation>
    </message>
    <message>
        <source>Speech recognition not available on this device</source>
        <translation>Spracherkennung ist auf diesem Gerät nicht verfügbar</translation>
    </message>
    <message>
        <source>next_episode_in_seconds</source>
        <translation>Startet in @seconds s</translation>
    </message>
    <message>
        <source>next_episode_starting</source>
        <translation>Wird gestartet…</translation>
    </message>
    <message>
        <source>favorite_added</source>
        <translation>@name: zu den Favoriten hinzugefügt ⭐</translation>
    </message>
    <message>
        <source>favorite_removed</source>
        <translation>@name: aus den Favoriten entfernt</translation>
    </message>
    <message>
        <source>feedback_heading</source>
        <translation>Ihre Meinung hilft uns, die App zu verbessern</translation>
    </message>
    <message>
        <source>feedback_name_label</source>
        <translation>Name (optional)</translation>
    </message>
    <message>
        <source>feedback_email_label</source>
        <translation>E-Mail (optional)</translation>
    </message>
    <message>
        <source>feedback_message_label</source>
        <translation>Nachricht (erforderlich)</translation>
    </message>
    <message>
        <source>feedback_remove_image</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>feedback_message_required</source>
        <translation>Bitte schreiben Sie vor dem Senden Ihre Nachricht</translation>
    </message>
    <message>
        <source>feedback_image_size</source>
        <translation>Bildgröße:</translation>
    </message>
    <message>
        <source>feedback_image_too_large</source>
        <translation>Das Bild ist größer als 5 MB. Bitte wählen Sie ein kleineres.</translation>
    </message>
    <message>
        <source>feedback_image_unreadable</source>
        <translation>Das Bild konnte nicht geöffnet werden. Bitte wählen Sie ein anderes.</translation>
    </message>
    <message>
        <source>feedback_sent</source>
        <translation>Ihre Nachricht wurde gesendet. Danke für Ihr Feedback!</translation>
    </message>
    <message>
        <source>feedback_send_failed</source>
        <translation>Ihre Nachricht konnte nicht gesendet werden. Prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ai_clipboard_empty</source>
        <translation>Die Zwischenablage enthält keinen Text und kein Bild</translation>
    </message>
    <message>
        <source>ai_clear_chat</source>
        <translation>Chat leeren</translation>
    </message>
    <message>
        <source>ai_copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>ai_paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>ai_paste_tip</source>
        <translation>Text oder Bild einfügen</translation>
    </message>
    <message>
        <source>ai_attach_image</source>
        <translation>Bild anhängen</translation>
    </message>
    <message>
        <source>ai_suggested_questions</source>
        <translation>Vorgeschlagene Fragen</translation>
    </message>
    <message>
        <source>ai_confirm_clear</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>ai_confirm_clear_question</source>
        <translation>Möchten Sie wirklich alle Unterhaltungen löschen?</translation>
    </message>
    <message>
        <source>ai_why_own_key</source>
        <translation>Warum brauche ich einen eigenen API-Schlüssel?</translation>
    </message>
    <message>
        <source>ai_why_own_key_answer</source>
        <translation>Der kostenlose eingebaute Schlüssel wird von allen Nutzern geteilt; der Assistent kann ausfallen, wenn die App ihr Anfragelimit erreicht.
Mit einem eigenen Schlüssel arbeitet der Assistent ohne Unterbrechung. Mehrere kostenlose Anbieter stehen zur Wahl.</translation>
    </message>
    <message>
        <source>ai_local_server_note</source>
        <translation>Hinweis: Läuft der Server auf einem anderen Gerät im Netzwerk (oder verbinden Sie sich vom Telefon), ersetzen Sie localhost durch die IP-Adresse dieses Geräts.</translation>
    </message>
    <message>
        <source>ai_error_timeout</source>
        <translation>Der KI-Server hat nicht innerhalb von 45 Sekunden geantwortet. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ai_quota_title</source>
        <translation>Kostenloses Kontingent erreicht</translation>
    </message>
    <message>
        <source>ai_quota_message</source>
        <translation>Der kostenlose Dienst hat sein Limit erreicht, der Ersatzdienst hat übernommen. Fügen Sie in den Einstellungen einen eigenen Schlüssel hinzu, um Unterbrechungen zu vermeiden.</translation>
    </message>
    <message>
        <source>ai_chat_error</source>
        <translation>Entschuldigung, bei der Bearbeitung Ihrer Anfrage ist ein Fehler aufgetreten.

**Technische Details:**</translation>
    </message>
    <message>
        <source>ai_model_too_large</source>
        <translation>Das gewählte lokale Modell ist zu groß: Es hat den ganzen Gerätespeicher (RAM/VRAM) belegt und ist abgestürzt. Bitte wählen Sie in den Einstellungen ein kleineres Modell (etwa 8B oder 7B).</translation>
    </message>
    <message>
        <source>ai_error_slow_server</source>
        <translation>Der KI-Server hat länger als üblich gebraucht. Versuchen Sie es erneut oder fügen Sie in den Einstellungen einen kostenlosen Gemini-Schlüssel für die direkte Verbindung hinzu.</translation>
    </message>
    <message>
        <source>ai_error_firewall</source>
        <translation>Die Verbindung wurde von einer Netzwerk-Firewall blockiert (Fehlercode @code).</translation>
    </message>
    <message>
        <source>ai_error_proxy_busy</source>
        <translation>Der Vermittlungsserver ist gerade überlastet (Fehlercode @code). Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ai_error_provider_busy</source>
        <translation>Der KI-Anbieter ist gerade stark ausgelastet. Bitte versuchen Sie es gleich erneut.</translation>
    </message>
    <message>
        <source>ai_error_details</source>
        <translation>Details:</translation>
    </message>
    <message>
        <source>ai_error_model_unavailable</source>
        <translation>Der Dienst ist gerade nicht verfügbar. Bitte prüfen Sie den Modellnamen in den Einstellungen.</translation>
    </message>
    <message>
        <source>ai_error_status</source>
        <translation>Die Verbindung zur KI ist fehlgeschlagen (Fehlercode @code).</translation>
    </message>
    <message>
        <source>microphone_permission_required</source>
        <translation>Für die Sprachsuche ist die Mikrofonberechtigung nötig</translation>
    </message>
    <message>
        <source>no_playlist_added</source>
        <translation>Keine Playlist vorhanden. Bitte fügen Sie Ihre Medien über die Website hinzu.</translation>
    </message>
    <message>
        <source>logout_and_exit_question</source>
        <translation>Möchten Sie sich wirklich abmelden und die App schließen?</translation>
    </message>
    <message>
        <source>channels_load_failed</source>
        <translation>Sender konnten nicht geladen werden</translation>
    </message>
    <message>
        <source>retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>display_mode_fill</source>
        <translation>Bildschirm füllen</translation>
    </message>
    <message>
        <source>display_mode_natural</source>
        <translation>16:9 (natürlich)</translation>
    </message>
    <message>
        <source>display_mode</source>
        <translation>Anzeigemodus</translation>
    </message>
    <message>
        <source>playlist_decryption_failed</source>
        <translation>Die Daten der Playlist konnten nicht entschlüsselt werden</translation>
    </message>
    <message>
        <source>login_unreachable</source>
        <translation>Server nicht erreichbar. Prüfen Sie die Server-URL und Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>login_refused</source>
        <translation>Falsche Anmeldedaten (Benutzername oder Passwort).</translation>
    </message>
    <message>
        <source>login_failed_try_again</source>
        <translation>Anmeldung fehlgeschlagen. Prüfen Sie die Angaben und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>profile_update_failed</source>
        <translation>Die Kontodaten konnten nicht aktualisiert werden. Prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>activate_user_failed</source>
        <translation>Benutzer konnte nicht aktiviert werden:</translation>
    </message>
    <message>
        <source>add_new_user</source>
        <translation>Neuen Benutzer hinzufügen</translation>
    </message>
    <message>
        <source>invalid_url_title</source>
        <translation>Ungültige URL</translation>
    </message>
    <message>
        <source>check_server_url</source>
        <translation>Bitte prüfen und korrigieren Sie die Server-URL</translation>
    </message>
    <message>
        <source>no_url</source>
        <translation>Keine URL</translation>
    </message>
    <message>
        <source>choose_file</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>radio_stations_unreachable</source>
        <translation>Die Radiosender konnten nicht geladen werden. Prüfen Sie Ihre Internetverbindung und wählen Sie Erneut versuchen.</translation>
    </message>
    <message>
        <source>radio_search_unreachable</source>
        <translation>Die Suche hat das Senderverzeichnis nicht erreicht. Prüfen Sie Ihre Internetverbindung und wählen Sie Erneut versuchen.</translation>
    </message>
    <message>
        <source>cast_no_network</source>
        <translation>Kein Netzwerk für die Suche nach Fernsehern verfügbar. Verbinden Sie dieses Gerät mit Ihrem Heimnetz (WLAN oder Kabel) und wählen Sie dann Erneut suchen.</translation>
    </message>
    <message>
        <source>provider_code_network_error</source>
        <translation>Der Anbieterdienst ist nicht erreichbar. Prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>voice_language_not_spoken</source>
        <translation>Spracheingabe ist in dieser Sprache auf diesem Gerät nicht verfügbar. Sie versteht: @languages.</translation>
    </message>
    <message>
        <source>voice_languages_spoken</source>
        <translation>Die Spracheingabe versteht: @languages</translation>
    </message>
    <message>
        <source>sync_no_devices_found</source>
        <translation>Keine Geräte gefunden. Öffnen Sie Zelto Connect auf dem anderen Gerät im selben Netzwerk oder geben Sie unten dessen IP-Adresse und PIN ein.</translation>
    </message>
    <message>
        <source>16:9 Natural</source>
        <translation>16:9 natürlich</translation>
    </message>
    <message>
        <source>All Channels</source>
        <translation>Alle Sender</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Back to Categories</source>
        <translation>Zurück zu den Kategorien</translation>
    </message>
    <message>
        <source>Back to Dashboard</source>
        <translation>Zurück zur Startseite</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Enter PIN Code</source>
        <translation>PIN-Code eingeben</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Fill Screen</source>
        <translation>Bildschirm füllen</translation>
    </message>
    <message>
        <source>Live Channels</source>
        <translation>Live-Sender</translation>
    </message>
    <message>
        <source>No channels</source>
        <translation>Keine Sender</translation>
    </message>
    <message>
        <source>No results for</source>
        <translation>Keine Ergebnisse für</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Recently Watched</source>
        <translation>Zuletzt gesehen</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Verbindung wird wiederhergestellt...</translation>
    </message>
    <message>
        <source>Search channels...</source>
        <translation>Sender suchen...</translation>
    </message>
    <message>
        <source>Select a channel to play</source>
        <translation>Wählen Sie einen Sender zum Abspielen</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Streaming</translation>
    </message>
    <message>
        <source>section_unavailable</source>
        <translation>Dieser Bereich konnte nicht starten. Starte den Player neu, um es erneut zu versuchen.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>Zelto</name>
    <message>
        <source>Search Results</source>
        <translation>Risultati della ricerca</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>ID dispositivo</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiato</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>username</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>device_id</source>
        <translation>ID dispositivo</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>clear_all</source>
        <translation>Cancella tutto</translation>
    </message>
    <message>
        <source>deselect_all</source>
        <translation>Deseleziona tutto</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Caricamento</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>Ricarica</translation>
    </message>
    <message>
        <source>users</source>
        <translation>Utenti</translation>
    </message>
    <message>
        <source>select_all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>searching</source>
        <translation>Ricerca in corso...</translation>
    </message>
    <message>
        <source>success</source>
        <translation>Operazione riuscita</translation>
    </message>
    <message>
        <source>update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>coming_soon</source>
        <translation>Prossimamente</translation>
    </message>
    <message>
        <source>legal_disclaimer_title</source>
        <translation>Note legali</translation>
    </message>
    <message>
        <source>legal_disclaimer_content</source>
        <translation>Zelto Player è esclusivamente un'applicazione di riproduzione multimediale:
• Non contiene, non fornisce e non distribuisce alcun contenuto multimediale.
• Gli utenti devono procurarsi i propri contenuti in modo legale.
• Zelto Player non è affiliato ad alcun fornitore terzo.
• Gli utenti sono gli unici responsabili dei contenuti a cui accedono.</translation>
    </message>
    <message>
        <source>i_agree</source>
        <translation>Accetto</translation>
    </message>
    <message>
        <source>splash_disclaimer_bottom</source>
        <translation>Zelto Player è esclusivamente un lettore multimediale e non fornisce alcun contenuto.</translation>
    </message>
    <message>
        <source>demo_mode</source>
        <translation>Modalità demo</translation>
    </message>
    <message>
        <source>demo_mode_title</source>
        <translation>Modalità demo istantanea</translation>
    </message>
    <message>
        <source>demo_mode_desc</source>
        <translation>Esplora subito il lettore, le trasmissioni in diretta e i film open source (Creative Commons) senza inserire credenziali né sottoscrivere abbonamenti.</translation>
    </message>
    <message>
        <source>live_demo_channels</source>
        <translation>Canali demo in diretta</translation>
    </message>
    <message>
        <source>open_source_movies</source>
        <translation>Film open source</translation>
    </message>
    <message>
        <source>hls_high_quality</source>
        <translation>HLS ad alta qualità</translation>
    </message>
    <message>
        <source>start_demo_now</source>
        <translation>Avvia subito la demo</translation>
    </message>
    <message>
        <source>start_demo</source>
        <translation>Avvia demo</translation>
    </message>
    <message>
        <source>user_add_failed</source>
        <translation>Impossibile aggiungere l'utente</translation>
    </message>
    <message>
        <source>user_added</source>
        <translation>Utente aggiunto correttamente</translation>
    </message>
    <message>
        <source>user_update_failed</source>
        <translation>Impossibile aggiornare l'utente</translation>
    </message>
    <message>
        <source>user_updated</source>
        <translation>Utente aggiornato correttamente</translation>
    </message>
    <message>
        <source>user_delete_failed</source>
        <translation>Impossibile eliminare l'utente</translation>
    </message>
    <message>
        <source>user_deleted</source>
        <translation>Utente eliminato correttamente</translation>
    </message>
    <message>
        <source>stream_format</source>
        <translation>Formato dello stream</translation>
    </message>
    <message>
        <source>confirm_delete</source>
        <translation>Conferma eliminazione</translation>
    </message>
    <message>
        <source>delete_user_confirmation</source>
        <translation>Vuoi davvero eliminare l'utente "@name"?</translation>
    </message>
    <message>
        <source>users_list</source>
        <translation>Elenco utenti</translation>
    </message>
    <message>
        <source>playlist_name_hint</source>
        <translation>Nome della playlist</translation>
    </message>
    <message>
        <source>server_url_hint</source>
        <translation>URL del server</translation>
    </message>
    <message>
        <source>username_hint</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>password_hint</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>login_button</source>
        <translation>ACCEDI</translation>
    </message>
    <message>
        <source>switch_user</source>
        <translation>Cambia utente</translation>
    </message>
    <message>
        <source>device_id_label</source>
        <translation>ID dispositivo:</translation>
    </message>
    <message>
        <source>login_failed_or_expired</source>
        <translation>Accesso non riuscito o abbonamento scaduto</translation>
    </message>
    <message>
        <source>edit_user</source>
        <translation>Modifica utente</translation>
    </message>
    <message>
        <source>add_source</source>
        <translation>Aggiungi sorgente</translation>
    </message>
    <message>
        <source>m3u_url_hint</source>
        <translation>URL M3U</translation>
    </message>
    <message>
        <source>m3u_file_path</source>
        <translation>Percorso del file M3U</translation>
    </message>
    <message>
        <source>invalid_server_url</source>
        <translation>L'URL del server deve iniziare con http:// o https://</translation>
    </message>
    <message>
        <source>invalid_m3u_url</source>
        <translation>L'URL M3U deve iniziare con http:// o https://</translation>
    </message>
    <message>
        <source>user_saved_successfully</source>
        <translation>Utente salvato correttamente</translation>
    </message>
    <message>
        <source>no_users</source>
        <translation>Nessun utente</translation>
    </message>
    <message>
        <source>protected_account</source>
        <translation>Account protetto</translation>
    </message>
    <message>
        <source>local_file</source>
        <translation>File locale</translation>
    </message>
    <message>
        <source>free_content</source>
        <translation>Contenuti gratuiti</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Impostazioni video</translation>
    </message>
    <message>
        <source>Open Local File</source>
        <translation>Apri file locale</translation>
    </message>
    <message>
        <source>Open Network Stream</source>
        <translation>Apri stream di rete</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Velocità di riproduzione</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>Tracce audio</translation>
    </message>
    <message>
        <source>Video Tracks</source>
        <translation>Tracce video</translation>
    </message>
    <message>
        <source>Download Tips</source>
        <translation>Consigli per il download</translation>
    </message>
    <message>
        <source>No subtitles found</source>
        <translation>Nessun sottotitolo trovato</translation>
    </message>
    <message>
        <source>Failed to search subtitles</source>
        <translation>Ricerca dei sottotitoli non riuscita</translation>
    </message>
    <message>
        <source>Search Subtitles</source>
        <translation>Cerca sottotitoli</translation>
    </message>
    <message>
        <source>Movie or Episode name...</source>
        <translation>Nome del film o dell'episodio...</translation>
    </message>
    <message>
        <source>Search Online</source>
        <translation>Cerca online</translation>
    </message>
    <message>
        <source>Open Local Subtitle</source>
        <translation>Apri sottotitolo locale</translation>
    </message>
    <message>
        <source>API Key Settings</source>
        <translation>Impostazioni chiave API</translation>
    </message>
    <message>
        <source>Disable Subtitles</source>
        <translation>Disattiva sottotitoli</translation>
    </message>
    <message>
        <source>Enable Subtitles</source>
        <translation>Attiva sottotitoli</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Dimensione carattere</translation>
    </message>
    <message>
        <source>Sync Delay</source>
        <translation>Ritardo di sincronizzazione</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Colore del testo</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bianco</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Giallo</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation>Semitrasparente</translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation>Nero pieno</translation>
    </message>
    <message>
        <source>Enter Video URL</source>
        <translation>Inserisci l'URL del video</translation>
    </message>
    <message>
        <source>Failed to pick video file</source>
        <translation>Impossibile selezionare il file video</translation>
    </message>
    <message>
        <source>Failed to pick subtitle file</source>
        <translation>Impossibile selezionare il file dei sottotitoli</translation>
    </message>
    <message>
        <source>The file picker could not open.</source>
        <translation>Impossibile aprire la selezione dei file.</translation>
    </message>
    <message>
        <source>The folder picker could not open.</source>
        <translation>Impossibile aprire la selezione delle cartelle.</translation>
    </message>
    <message>
        <source>Failed to play video from URL:</source>
        <translation>Impossibile riprodurre il video dall'URL:</translation>
    </message>
    <message>
        <source>Choose subtitles with high download count</source>
        <translation>Scegli sottotitoli con molti download</translation>
    </message>
    <message>
        <source>If 404 error occurs, try another subtitle</source>
        <translation>In caso di errore 404, prova un altro sottotitolo</translation>
    </message>
    <message>
        <source>Some files may be temporarily unavailable</source>
        <translation>Alcuni file potrebbero essere temporaneamente non disponibili</translation>
    </message>
    <message>
        <source>Add API key in settings for better results</source>
        <translation>Aggiungi una chiave API nelle impostazioni per risultati migliori</translation>
    </message>
    <message>
        <source>Subtitle Settings</source>
        <translation>Impostazioni sottotitoli</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Sottotitoli</translation>
    </message>
    <message>
        <source>episode</source>
        <translation>Episodio</translation>
    </message>
    <message>
        <source>auto_play_next</source>
        <translation>Riproduci automaticamente il successivo</translation>
    </message>
    <message>
        <source>play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>Nascondi</translation>
    </message>
    <message>
        <source>next_episode_countdown</source>
        <translation>Prossimo episodio tra 5...4...3...2...1...</translation>
    </message>
    <message>
        <source>next_episode</source>
        <translation>Episodio successivo</translation>
    </message>
    <message>
        <source>previous_episode</source>
        <translation>Episodio precedente</translation>
    </message>
    <message>
        <source>next_channel</source>
        <translation>Canale successivo</translation>
    </message>
    <message>
        <source>previous_channel</source>
        <translation>Canale precedente</translation>
    </message>
    <message>
        <source>pip</source>
        <translation>Immagine nell'immagine</translation>
    </message>
    <message>
        <source>cast_to_tv</source>
        <translation>Trasmetti alla TV</translation>
    </message>
    <message>
        <source>reconnecting</source>
        <translation>Riconnessione in corso...</translation>
    </message>
    <message>
        <source>streaming</source>
        <translation>In onda</translation>
    </message>
    <message>
        <source>search_results_for</source>
        <translation>Risultati della ricerca per</translation>
    </message>
    <message>
        <source>hardware_decoding</source>
        <translation>Decodifica hardware</translation>
    </message>
    <message>
        <source>subtitle_preview</source>
        <translation>Questa è un'anteprima dei sottotitoli</translation>
    </message>
    <message>
        <source>resume</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>recovering_stream</source>
        <translation>Ripristino dello stream...</translation>
    </message>
    <message>
        <source>unsupported</source>
        <translation>Non supportato</translation>
    </message>
    <message>
        <source>download_action</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>favorites</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>Categorie</translation>
    </message>
    <message>
        <source>no_results_for</source>
        <translation>Nessun risultato per</translation>
    </message>
    <message>
        <source>no_channels</source>
        <translation>Nessun canale</translation>
    </message>
    <message>
        <source>no_categories</source>
        <translation>Nessuna categoria</translation>
    </message>
    <message>
        <source>live</source>
        <translation>DIRETTA</translation>
    </message>
    <message>
        <source>live_tv</source>
        <translation>TV IN DIRETTA</translation>
    </message>
    <message>
        <source>rating</source>
        <translation>Valutazione</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>Genere</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>seasons</source>
        <translation>Stagioni</translation>
    </message>
    <message>
        <source>episodes</source>
        <translation>Episodi</translation>
    </message>
    <message>
        <source>watchlist</source>
        <translation>La mia lista</translation>
    </message>
    <message>
        <source>no_content_available</source>
        <translation>Nessun contenuto disponibile</translation>
    </message>
    <message>
        <source>season</source>
        <translation>Stagione</translation>
    </message>
    <message>
        <source>similar_content</source>
        <translation>Contenuti simili</translation>
    </message>
    <message>
        <source>no_description_available</source>
        <translation>Nessuna descrizione disponibile</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>episode_no</source>
        <translation>Episodio n.</translation>
    </message>
    <message>
        <source>movies</source>
        <translation>FILM</translation>
    </message>
    <message>
        <source>series</source>
        <translation>SERIE TV</translation>
    </message>
    <message>
        <source>silent_preview</source>
        <translation>Senza audio</translation>
    </message>
    <message>
        <source>no_recently_watched</source>
        <translation>Nessun elemento visto di recente</translation>
    </message>
    <message>
        <source>seasons_and_episodes</source>
        <translation>Stagioni ed episodi</translation>
    </message>
    <message>
        <source>remove_watchlist</source>
        <translation>Rimuovi dalla mia lista</translation>
    </message>
    <message>
        <source>Search categories...</source>
        <translation>Cerca categorie...</translation>
    </message>
    <message>
        <source>No categories</source>
        <translation>Nessuna categoria</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Hide/Show Sidebar</source>
        <translation>Nascondi/Mostra barra laterale</translation>
    </message>
    <message>
        <source>Search movies &amp; series...</source>
        <translation>Cerca film e serie...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Nessun risultato trovato</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>Inserisci PIN</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtri</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genere</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Valutazione</translation>
    </message>
    <message>
        <source>top_navigation_bar</source>
        <translation>Barra di navigazione superiore</translation>
    </message>
    <message>
        <source>smart_preview_resume</source>
        <translation>Ripresa intelligente dall'anteprima</translation>
    </message>
    <message>
        <source>parental_control</source>
        <translation>Controllo genitori</translation>
    </message>
    <message>
        <source>home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>hide_categories</source>
        <translation>Nascondi categorie</translation>
    </message>
    <message>
        <source>continue_watching</source>
        <translation>Continua a guardare</translation>
    </message>
    <message>
        <source>locked_categories</source>
        <translation>Categorie bloccate</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>radio</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>recommendations</source>
        <translation>Consigliati</translation>
    </message>
    <message>
        <source>External Video</source>
        <translation>Video esterno</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Trasparente</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Anno</translation>
    </message>
    <message>
        <source>attach_image</source>
        <translation>Allega immagine</translation>
    </message>
    <message>
        <source>send_feedback</source>
        <translation>Invia feedback</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Generali</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Impostazioni generali</translation>
    </message>
    <message>
        <source>Configure playback and app behaviors</source>
        <translation>Configura la riproduzione e il comportamento dell'app</translation>
    </message>
    <message>
        <source>UI Scale (Resolution)</source>
        <translation>Scala dell'interfaccia (risoluzione)</translation>
    </message>
    <message>
        <source>60% (Very Small)</source>
        <translation>60% (molto piccola)</translation>
    </message>
    <message>
        <source>80% (Small)</source>
        <translation>80% (piccola)</translation>
    </message>
    <message>
        <source>100% (Default)</source>
        <translation>100% (predefinita)</translation>
    </message>
    <message>
        <source>120% (Large)</source>
        <translation>120% (grande)</translation>
    </message>
    <message>
        <source>150% (Very Large)</source>
        <translation>150% (molto grande)</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>Formato dello stream</translation>
    </message>
    <message>
        <source>Toggle Continue Watching</source>
        <translation>Mostra "Continua a guardare"</translation>
    </message>
    <message>
        <source>Show continue watching section</source>
        <translation>Mostra la sezione "Continua a guardare"</translation>
    </message>
    <message>
        <source>toggle_recommendations</source>
        <translation>Mostra i consigliati</translation>
    </message>
    <message>
        <source>Hardware Decoding</source>
        <translation>Decodifica hardware</translation>
    </message>
    <message>
        <source>Enable hardware acceleration</source>
        <translation>Attiva l'accelerazione hardware</translation>
    </message>
    <message>
        <source>Auto-play Next</source>
        <translation>Riproduci automaticamente il successivo</translation>
    </message>
    <message>
        <source>Automatically play next episode</source>
        <translation>Riproduci automaticamente l'episodio successivo</translation>
    </message>
    <message>
        <source>EPG Time Shift</source>
        <translation>Spostamento orario EPG</translation>
    </message>
    <message>
        <source>Shift EPG time (Hours)</source>
        <translation>Sposta l'orario dell'EPG (ore)</translation>
    </message>
    <message>
        <source>Advanced TMDB Filters</source>
        <translation>Filtri TMDB avanzati</translation>
    </message>
    <message>
        <source>Enable local DB for advanced category filtering</source>
        <translation>Attiva il database locale per il filtro avanzato delle categorie</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Impostazioni della lingua</translation>
    </message>
    <message>
        <source>Choose your preferred language</source>
        <translation>Scegli la lingua che preferisci</translation>
    </message>
    <message>
        <source>Adjust subtitle appearance</source>
        <translation>Regola l'aspetto dei sottotitoli</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Colore di sfondo</translation>
    </message>
    <message>
        <source>Content Filtering</source>
        <translation>Filtro dei contenuti</translation>
    </message>
    <message>
        <source>Filter channels and media by keywords</source>
        <translation>Filtra canali e contenuti per parole chiave</translation>
    </message>
    <message>
        <source>Hide Categories</source>
        <translation>Nascondi categorie</translation>
    </message>
    <message>
        <source>Select categories to hide</source>
        <translation>Seleziona le categorie da nascondere</translation>
    </message>
    <message>
        <source>Hide All</source>
        <translation>Nascondi tutto</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Mostra tutto</translation>
    </message>
    <message>
        <source>Lock All</source>
        <translation>Blocca tutto</translation>
    </message>
    <message>
        <source>Unlock All</source>
        <translation>Sblocca tutto</translation>
    </message>
    <message>
        <source>Parental Control</source>
        <translation>Controllo genitori</translation>
    </message>
    <message>
        <source>Configure PIN and lock categories</source>
        <translation>Configura il PIN e blocca le categorie</translation>
    </message>
    <message>
        <source>PIN Protection</source>
        <translation>Protezione con PIN</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Cambia PIN</translation>
    </message>
    <message>
        <source>Locked Categories</source>
        <translation>Categorie bloccate</translation>
    </message>
    <message>
        <source>Enter New PIN</source>
        <translation>Inserisci il nuovo PIN</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Non impostato</translation>
    </message>
    <message>
        <source>Storage &amp; Cache</source>
        <translation>Memoria e cache</translation>
    </message>
    <message>
        <source>Manage application storage</source>
        <translation>Gestisci lo spazio di archiviazione dell'app</translation>
    </message>
    <message>
        <source>Clear Live TV Cache</source>
        <translation>Svuota la cache della TV in diretta</translation>
    </message>
    <message>
        <source>Optimize live channels speed</source>
        <translation>Velocizza i canali in diretta</translation>
    </message>
    <message>
        <source>Clear Movies Cache</source>
        <translation>Svuota la cache dei film</translation>
    </message>
    <message>
        <source>Optimize VOD speed</source>
        <translation>Velocizza il VOD</translation>
    </message>
    <message>
        <source>Clear Series Cache</source>
        <translation>Svuota la cache delle serie</translation>
    </message>
    <message>
        <source>Optimize series speed</source>
        <translation>Velocizza le serie</translation>
    </message>
    <message>
        <source>Clear Watch Lists</source>
        <translation>Cancella le liste di visione</translation>
    </message>
    <message>
        <source>Reset history</source>
        <translation>Azzera la cronologia</translation>
    </message>
    <message>
        <source>Account Information</source>
        <translation>Informazioni sull'account</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>Info account</translation>
    </message>
    <message>
        <source>Your subscription details</source>
        <translation>Dettagli del tuo abbonamento</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>Data di scadenza</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Illimitato</translation>
    </message>
    <message>
        <source>Remaining Days</source>
        <translation>Giorni rimanenti</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Giorni</translation>
    </message>
    <message>
        <source>OS</source>
        <translation>Sistema operativo</translation>
    </message>
    <message>
        <source>Cores</source>
        <translation>Core</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Low Memory Mode</source>
        <translation>Modalità memoria ridotta</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>TMDB API</source>
        <translation>API TMDB</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Clear session and return to login</source>
        <translation>Chiudi la sessione e torna all'accesso</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV in diretta</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie TV</translation>
    </message>
    <message>
        <source>Content Filter</source>
        <translation>Filtro contenuti</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>Select storage path for Live TV recordings</source>
        <translation>Scegli dove salvare le registrazioni della TV in diretta</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Seleziona cartella</translation>
    </message>
    <message>
        <source>Recording Path</source>
        <translation>Cartella di registrazione</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Non selezionata</translation>
    </message>
    <message>
        <source>This is a subtitle preview</source>
        <translation>Questa è un'anteprima dei sottotitoli</translation>
    </message>
    <message>
        <source>No categories found</source>
        <translation>Nessuna categoria trovata</translation>
    </message>
    <message>
        <source>top_navigation_bar_desc</source>
        <translation>Si apre scorrendo verso il basso, passando il puntatore sul bordo superiore o con il tasto SU del telecomando. Si nasconde automaticamente dopo qualche secondo.</translation>
    </message>
    <message>
        <source>smart_preview_resume_desc</source>
        <translation>Riprendi la riproduzione a schermo intero esattamente dal punto raggiunto nell'anteprima dell'episodio</translation>
    </message>
    <message>
        <source>updating_categories</source>
        <translation>Aggiornamento...</translation>
    </message>
    <message>
        <source>categories_updated</source>
        <translation>Categorie aggiornate correttamente</translation>
    </message>
    <message>
        <source>no_recommendations</source>
        <translation>Nessun consiglio disponibile</translation>
    </message>
    <message>
        <source>expiry_label</source>
        <translation>Scadenza:</translation>
    </message>
    <message>
        <source>remaining_days_label</source>
        <translation>Giorni rimanenti:</translation>
    </message>
    <message>
        <source>epg_time_shift</source>
        <translation>Spostamento orario EPG</translation>
    </message>
    <message>
        <source>tmdb_attribution</source>
        <translation>Questo prodotto utilizza l'API TMDB ma non è approvato né certificato da TMDB.</translation>
    </message>
    <message>
        <source>recording_space_warning</source>
        <translation>Prima di registrare, assicurati di avere spazio di archiviazione sufficiente.</translation>
    </message>
    <message>
        <source>show_recommendations_desc</source>
        <translation>Mostra la sezione dei consigliati nella schermata principale</translation>
    </message>
    <message>
        <source>enter_keywords_comma_separated</source>
        <translation>Inserisci parole chiave separate da virgole (ad es. notizie, adulti, test)</translation>
    </message>
    <message>
        <source>filter_keywords_hint</source>
        <translation>notizie, sport, ...</translation>
    </message>
    <message>
        <source>scan_qr_to_copy_device_id</source>
        <translation>Scansiona il codice QR con la fotocamera del cellulare per copiare l'ID dispositivo</translation>
    </message>
    <message>
        <source>device_id_copied</source>
        <translation>ID dispositivo copiato negli appunti</translation>
    </message>
    <message>
        <source>downloads</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>recording_path</source>
        <translation>Cartella di registrazione</translation>
    </message>
    <message>
        <source>Add Scheduled Recording</source>
        <translation>Aggiungi registrazione programmata</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Seleziona categoria</translation>
    </message>
    <message>
        <source>Select Channel</source>
        <translation>Seleziona canale</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Ora di inizio</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Ora di fine</translation>
    </message>
    <message>
        <source>Pick Time</source>
        <translation>Scegli l'ora</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Seleziona...</translation>
    </message>
    <message>
        <source>Please select a channel</source>
        <translation>Seleziona un canale</translation>
    </message>
    <message>
        <source>Please select start and end times</source>
        <translation>Seleziona l'ora di inizio e di fine</translation>
    </message>
    <message>
        <source>End time must be after start time</source>
        <translation>L'ora di fine deve essere successiva all'ora di inizio</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>Elimina programmazione</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Giorno</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mese</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this scheduled recording?</source>
        <translation>Vuoi davvero eliminare questa registrazione programmata?</translation>
    </message>
    <message>
        <source>android_bg_record_warning</source>
        <translation>Nota per gli utenti Android: se l'app viene chiusa completamente, il sistema potrebbe sospendere la registrazione in background per risparmiare batteria. Per risultati garantiti, tieni l'app aperta.</translation>
    </message>
    <message>
        <source>casting_to</source>
        <translation>Trasmissione su</translation>
    </message>
    <message>
        <source>rescan</source>
        <translation>Cerca di nuovo</translation>
    </message>
    <message>
        <source>searching_devices</source>
        <translation>Ricerca di TV sulla rete Wi-Fi...</translation>
    </message>
    <message>
        <source>no_cast_devices</source>
        <translation>Nessuna TV trovata. Assicurati che TV e telefono siano sulla stessa rete Wi-Fi.</translation>
    </message>
    <message>
        <source>disconnect_cast</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>resume_locally</source>
        <translation>Riprendi sul telefono</translation>
    </message>
    <message>
        <source>ai_safety_error</source>
        <translation>Errore nel controllo di sicurezza</translation>
    </message>
    <message>
        <source>ai_response_blocked</source>
        <translation>Il modello di IA ha bloccato la risposta o ha restituito un risultato vuoto. Riprova.</translation>
    </message>
    <message>
        <source>ai_suggest_1</source>
        <translation>Consigliami i 3 migliori film d'azione degli ultimi due anni.</translation>
    </message>
    <message>
        <source>ai_suggest_2</source>
        <translation>Quali sono le serie gialle e drammatiche più apprezzate?</translation>
    </message>
    <message>
        <source>ai_suggest_3</source>
        <translation>Vorrei qualche suggerimento su commedie divertenti per famiglie.</translation>
    </message>
    <message>
        <source>ai_suggest_4</source>
        <translation>Consigliami 3 serie di fantascienza da non perdere.</translation>
    </message>
    <message>
        <source>ai_suggest_5</source>
        <translation>Quali sono i migliori film horror psicologici?</translation>
    </message>
    <message>
        <source>ai_suggest_6</source>
        <translation>Dammi un elenco dei migliori film romantici classici.</translation>
    </message>
    <message>
        <source>radio_stations</source>
        <translation>Stazioni radio</translation>
    </message>
    <message>
        <source>search_radio_station</source>
        <translation>Cerca una stazione radio</translation>
    </message>
    <message>
        <source>remove_station</source>
        <translation>Rimuovi stazione</translation>
    </message>
    <message>
        <source>update_available</source>
        <translation>Aggiornamento disponibile</translation>
    </message>
    <message>
        <source>update_new_version</source>
        <translation>È disponibile una nuova versione!</translation>
    </message>
    <message>
        <source>update_latest_version</source>
        <translation>Ultima versione:</translation>
    </message>
    <message>
        <source>update_release_notes</source>
        <translation>Note di rilascio:</translation>
    </message>
    <message>
        <source>update_later</source>
        <translation>Più tardi</translation>
    </message>
    <message>
        <source>update_now</source>
        <translation>Aggiorna ora</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>Sync Live</source>
        <translation>Sincronizza diretta</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Exit Fullscreen</source>
        <translation>Esci da schermo intero</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Proporzioni</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Prossimo: %1</translation>
    </message>
    <message>
        <source>next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>please_enter_name</source>
        <translation>Inserisci un nome</translation>
    </message>
    <message>
        <source>enter_pin_for_zelto_connect</source>
        <translation>Inserisci il PIN per Zelto Connect</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Please enter an API Key</source>
        <translation>Inserisci una chiave API</translation>
    </message>
    <message>
        <source>Please enter an API Key first</source>
        <translation>Inserisci prima una chiave API</translation>
    </message>
    <message>
        <source>Testing connection...</source>
        <translation>Verifica della connessione...</translation>
    </message>
    <message>
        <source>Response from </source>
        <translation>Risposta da </translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>Chiave API</translation>
    </message>
    <message>
        <source>Selected Model</source>
        <translation>Modello scelto</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>URL di base</translation>
    </message>
    <message>
        <source>Connection Successful</source>
        <translation>Connessione riuscita</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>Connessione non riuscita</translation>
    </message>
    <message>
        <source>Violence &amp; Gore: </source>
        <translation>Violenza e sangue: </translation>
    </message>
    <message>
        <source>Nudity &amp; Sexual Content: </source>
        <translation>Nudità e contenuti sessuali: </translation>
    </message>
    <message>
        <source>Profanity &amp; Language: </source>
        <translation>Volgarità e linguaggio: </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Operazione riuscita</translation>
    </message>
    <message>
        <source>Select Voice Language</source>
        <translation>Seleziona la lingua vocale</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>non disponibile</translation>
    </message>
    <message>
        <source>Change Voice Language</source>
        <translation>Cambia lingua vocale</translation>
    </message>
    <message>
        <source>Speech recognition not available on this device</source>
        <translation>Il riconoscimento vocale non è disponibile su questo dispositivo</translation>
    </message>
    <message>
        <source>next_episode_in_seconds</source>
        <translation>Inizia tra @seconds s</translation>
    </message>
    <message>
        <source>next_episode_starting</source>
        <translation>Avvio…</translation>
    </message>
    <message>
        <source>favorite_added</source>
        <translation>@name: aggiunto ai preferiti ⭐</translation>
    </message>
    <message>
        <source>favorite_removed</source>
        <translation>@name: rimosso dai preferiti</translation>
    </message>
    <message>
        <source>feedback_heading</source>
        <translation>La tua opinione ci aiuta a migliorare l'app</translation>
    </message>
    <message>
        <source>feedback_name_label</source>
        <translation>Nome (facoltativo)</translation>
    </message>
    <message>
        <source>feedback_email_label</source>
        <translation>E-mail (facoltativa)</translation>
    </message>
    <message>
        <source>feedback_message_label</source>
        <translation>Messaggio (obbligatorio)</translation>
    </message>
    <message>
        <source>feedback_remove_image</source>
        <translation>Rimuovi immagine</translation>
    </message>
    <message>
        <source>feedback_message_required</source>
        <translation>Scrivi il tuo messaggio prima di inviarlo</translation>
    </message>
    <message>
        <source>feedback_image_size</source>
        <translation>Dimensione immagine:</translation>
    </message>
    <message>
        <source>feedback_image_too_large</source>
        <translation>L'immagine supera 5 MB. Scegline una più piccola.</translation>
    </message>
    <message>
        <source>feedback_image_unreadable</source>
        <translation>Impossibile aprire l'immagine. Scegline un'altra.</translation>
    </message>
    <message>
        <source>feedback_sent</source>
        <translation>Il tuo messaggio è stato inviato. Grazie per il tuo parere!</translation>
    </message>
    <message>
        <source>feedback_send_failed</source>
        <translation>Impossibile inviare il messaggio. Controlla la connessione a Internet e riprova.</translation>
    </message>
    <message>
        <source>ai_clipboard_empty</source>
        <translation>Gli appunti non contengono testo né immagini</translation>
    </message>
    <message>
        <source>ai_clear_chat</source>
        <translation>Cancella chat</translation>
    </message>
    <message>
        <source>ai_copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>ai_paste</source>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>ai_paste_tip</source>
        <translation>Incolla testo o immagine</translation>
    </message>
    <message>
        <source>ai_attach_image</source>
        <translation>Allega immagine</translation>
    </message>
    <message>
        <source>ai_suggested_questions</source>
        <translation>Domande suggerite</translation>
    </message>
    <message>
        <source>ai_confirm_clear</source>
        <translation>Conferma cancellazione</translation>
    </message>
    <message>
        <source>ai_confirm_clear_question</source>
        <translation>Vuoi davvero cancellare tutte le conversazioni?</translation>
    </message>
    <message>
        <source>ai_why_own_key</source>
        <translation>Perché mi serve una chiave API personale?</translation>
    </message>
    <message>
        <source>ai_why_own_key_answer</source>
        <translation>La chiave gratuita integrata è condivisa da tutti gli utenti e l'assistente può smettere di funzionare quando l'app raggiunge il limite di richieste.
Con una chiave personale l'assistente funziona senza interruzioni. Puoi scegliere tra diversi fornitori gratuiti.</translation>
    </message>
    <message>
        <source>ai_local_server_note</source>
        <translation>Nota: se il server è su un altro dispositivo della rete (o ti colleghi da un telefono), sostituisci localhost con l'indirizzo IP di quel dispositivo.</translation>
    </message>
    <message>
        <source>ai_error_timeout</source>
        <translation>Il server IA non ha risposto entro 45 secondi. Riprova.</translation>
    </message>
    <message>
        <source>ai_quota_title</source>
        <translation>Quota gratuita raggiunta</translation>
    </message>
    <message>
        <source>ai_quota_message</source>
        <translation>Il servizio gratuito ha raggiunto il limite ed è subentrato quello di riserva. Aggiungi una chiave personale nelle impostazioni per evitare interruzioni.</translation>
    </message>
    <message>
        <source>ai_chat_error</source>
        <translation>Spiacenti, si è verificato un errore durante l'elaborazione della richiesta.

**Dettagli tecnici:**</translation>
    </message>
    <message>
        <source>ai_model_too_large</source>
        <translation>Il modello locale scelto è troppo grande: ha usato tutta la memoria del dispositivo (RAM/VRAM) e si è bloccato. Scegli un modello più piccolo (come 8B o 7B) nelle impostazioni.</translation>
    </message>
    <message>
        <source>ai_error_slow_server</source>
        <translation>Il server IA ha impiegato più del solito. Riprova oppure aggiungi una chiave Gemini gratuita nelle impostazioni per collegarti direttamente.</translation>
    </message>
    <message>
        <source>ai_error_firewall</source>
        <translation>La connessione è stata bloccata da un firewall di rete (codice di errore @code).</translation>
    </message>
    <message>
        <source>ai_error_proxy_busy</source>
        <translation>Il server intermedio è momentaneamente sovraccarico (codice di errore @code). Riprova.</translation>
    </message>
    <message>
        <source>ai_error_provider_busy</source>
        <translation>Il fornitore IA è molto carico. Riprova tra poco.</translation>
    </message>
    <message>
        <source>ai_error_details</source>
        <translation>Dettagli:</translation>
    </message>
    <message>
        <source>ai_error_model_unavailable</source>
        <translation>Il servizio non è disponibile. Controlla il nome del modello nelle impostazioni.</translation>
    </message>
    <message>
        <source>ai_error_status</source>
        <translation>Connessione all'IA non riuscita (codice di errore @code).</translation>
    </message>
    <message>
        <source>microphone_permission_required</source>
        <translation>Per la ricerca vocale serve il permesso del microfono</translation>
    </message>
    <message>
        <source>no_playlist_added</source>
        <translation>Nessuna playlist. Aggiungi i tuoi contenuti dal sito web.</translation>
    </message>
    <message>
        <source>logout_and_exit_question</source>
        <translation>Vuoi davvero disconnetterti e chiudere l'app?</translation>
    </message>
    <message>
        <source>channels_load_failed</source>
        <translation>Impossibile caricare i canali</translation>
    </message>
    <message>
        <source>retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>display_mode_fill</source>
        <translation>Riempi lo schermo</translation>
    </message>
    <message>
        <source>display_mode_natural</source>
        <translation>16:9 (naturale)</translation>
    </message>
    <message>
        <source>display_mode</source>
        <translation>Modalità di visualizzazione</translation>
    </message>
    <message>
        <source>playlist_decryption_failed</source>
        <translation>Impossibile decifrare i dati della playlist</translation>
    </message>
    <message>
        <source>login_unreachable</source>
        <translation>Server non raggiungibile. Controlla l'URL del server e la connessione a Internet.</translation>
    </message>
    <message>
        <source>login_refused</source>
        <translation>Credenziali errate (nome utente o password).</translation>
    </message>
    <message>
        <source>login_failed_try_again</source>
        <translation>Accesso non riuscito. Controlla i dati e riprova.</translation>
    </message>
    <message>
        <source>profile_update_failed</source>
        <translation>Impossibile aggiornare i dati dell'account. Controlla la connessione a Internet.</translation>
    </message>
    <message>
        <source>activate_user_failed</source>
        <translation>Impossibile attivare l'utente:</translation>
    </message>
    <message>
        <source>add_new_user</source>
        <translation>Aggiungi utente</translation>
    </message>
    <message>
        <source>invalid_url_title</source>
        <translation>URL non valido</translation>
    </message>
    <message>
        <source>check_server_url</source>
        <translation>Controlla e modifica l'URL del server</translation>
    </message>
    <message>
        <source>no_url</source>
        <translation>Nessun URL</translation>
    </message>
    <message>
        <source>choose_file</source>
        <translation>Scegli file</translation>
    </message>
    <message>
        <source>radio_stations_unreachable</source>
        <translation>Impossibile caricare le stazioni radio. Controlla la connessione a Internet e scegli Riprova.</translation>
    </message>
    <message>
        <source>radio_search_unreachable</source>
        <translation>La ricerca non ha raggiunto l'elenco delle radio. Controlla la connessione a Internet e scegli Riprova.</translation>
    </message>
    <message>
        <source>cast_no_network</source>
        <translation>Nessuna rete disponibile per cercare TV. Collega questo dispositivo alla rete di casa (Wi-Fi o cavo), poi scegli Cerca di nuovo.</translation>
    </message>
    <message>
        <source>provider_code_network_error</source>
        <translation>Impossibile raggiungere il servizio del fornitore. Controlla la connessione a Internet e riprova.</translation>
    </message>
    <message>
        <source>voice_language_not_spoken</source>
        <translation>L'input vocale non è disponibile in questa lingua su questo dispositivo. Capisce: @languages.</translation>
    </message>
    <message>
        <source>voice_languages_spoken</source>
        <translation>L'input vocale capisce: @languages</translation>
    </message>
    <message>
        <source>sync_no_devices_found</source>
        <translation>Nessun dispositivo trovato. Sull'altro dispositivo apri Zelto Connect nella stessa rete, oppure inserisci qui sotto il suo indirizzo IP e il PIN.</translation>
    </message>
    <message>
        <source>16:9 Natural</source>
        <translation>16:9 naturale</translation>
    </message>
    <message>
        <source>All Channels</source>
        <translation>Tutti i canali</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Back to Categories</source>
        <translation>Torna alle categorie</translation>
    </message>
    <message>
        <source>Back to Dashboard</source>
        <translation>Torna alla dashboard</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Enter PIN Code</source>
        <translation>Inserisci il codice PIN</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>Fill Screen</source>
        <translation>Riempi schermo</translation>
    </message>
    <message>
        <source>Live Channels</source>
        <translation>Canali live</translation>
    </message>
    <message>
        <source>No channels</source>
        <translation>Nessun canale</translation>
    </message>
    <message>
        <source>No results for</source>
        <translation>Nessun risultato per</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Recently Watched</source>
        <translation>Visti di recente</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Riconnessione...</translation>
    </message>
    <message>
        <source>Search channels...</source>
        <translation>Cerca canali...</translation>
    </message>
    <message>
        <source>Select a channel to play</source>
        <translation>Scegli un canale da riprodurre</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>In streaming</translation>
    </message>
    <message>
        <source>section_unavailable</source>
        <translation>Questa sezione non è riuscita ad avviarsi. Riavvia il lettore per riprovare.</translation>
    </message>
</context>
</TS>

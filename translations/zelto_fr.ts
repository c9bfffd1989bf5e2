<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Zelto</name>
    <message>
        <source>Search Results</source>
        <translation>Résultats de recherche</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>ID de l'appareil</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>username</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <source>device_id</source>
        <translation>ID de l'appareil</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>clear_all</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>deselect_all</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>users</source>
        <translation>Utilisateurs</translation>
    </message>
    <message>
        <source>select_all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>searching</source>
        <translation>Recherche en cours...</translation>
    </message>
    <message>
        <source>success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>coming_soon</source>
        <translation>Bientôt disponible</translation>
    </message>
    <message>
        <source>legal_disclaimer_title</source>
        <translation>Avertissement légal</translation>
    </message>
    <message>
        <source>legal_disclaimer_content</source>
        <translation>Zelto Player est uniquement une application de lecture multimédia :
• Elle ne contient, ne fournit ni ne distribue aucun contenu multimédia.
• Les utilisateurs doivent fournir leur propre contenu en toute légalité.
• Zelto Player n'est affilié à aucun fournisseur tiers.
• Les utilisateurs sont seuls responsables du contenu auquel ils accèdent.</translation>
    </message>
    <message>
        <source>i_agree</source>
        <translation>J'accepte</translation>
    </message>
    <message>
        <source>splash_disclaimer_bottom</source>
        <translation>Zelto Player est uniquement un lecteur multimédia et ne fournit aucun contenu.</translation>
    </message>
    <message>
        <source>demo_mode</source>
        <translation>Mode démo</translation>
    </message>
    <message>
        <source>demo_mode_title</source>
        <translation>Mode démo instantané</translation>
    </message>
    <message>
        <source>demo_mode_desc</source>
        <translation>Découvrez instantanément le lecteur, les flux en direct et des films open source (Creative Commons), sans saisir d'identifiants ni souscrire d'abonnement.</translation>
    </message>
    <message>
        <source>live_demo_channels</source>
        <translation>Chaînes de démo en direct</translation>
    </message>
    <message>
        <source>open_source_movies</source>
        <translation>Films open source</translation>
    </message>
    <message>
        <source>hls_high_quality</source>
        <translation>HLS haute qualité</translation>
    </message>
    <message>
        <source>start_demo_now</source>
        <translation>Lancer la démo maintenant</translation>
    </message>
    <message>
        <source>start_demo</source>
        <translation>Lancer la démo</translation>
    </message>
    <message>
        <source>user_add_failed</source>
        <translation>Échec de l'ajout de l'utilisateur</translation>
    </message>
    <message>
        <source>user_added</source>
        <translation>Utilisateur ajouté avec succès</translation>
    </message>
    <message>
        <source>user_update_failed</source>
        <translation>Échec de la mise à jour de l'utilisateur</translation>
    </message>
    <message>
        <source>user_updated</source>
        <translation>Utilisateur mis à jour avec succès</translation>
    </message>
    <message>
        <source>user_delete_failed</source>
        <translation>Échec de la suppression de l'utilisateur</translation>
    </message>
    <message>
        <source>user_deleted</source>
        <translation>Utilisateur supprimé avec succès</translation>
    </message>
    <message>
        <source>stream_format</source>
        <translation>Format du flux</translation>
    </message>
    <message>
        <source>confirm_delete</source>
        <translation>Confirmer la suppression</translation>
    </message>
    <message>
        <source>delete_user_confirmation</source>
        <translation>Voulez-vous vraiment supprimer l'utilisateur « @name » ?</translation>
    </message>
    <message>
        <source>users_list</source>
        <translation>Liste des utilisateurs</translation>
    </message>
    <message>
        <source>playlist_name_hint</source>
        <translation>Nom de la playlist</translation>
    </message>
    <message>
        <source>server_url_hint</source>
        <translation>URL du serveur</translation>
    </message>
    <message>
        <source>username_hint</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <source>password_hint</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>login_button</source>
        <translation>CONNEXION</translation>
    </message>
    <message>
        <source>switch_user</source>
        <translation>Changer d'utilisateur</translation>
    </message>
    <message>
        <source>device_id_label</source>
        <translation>ID de l'appareil :</translation>
    </message>
    <message>
        <source>login_failed_or_expired</source>
        <translation>Échec de la connexion ou abonnement expiré</translation>
    </message>
    <message>
        <source>edit_user</source>
        <translation>Modifier l'utilisateur</translation>
    </message>
    <message>
        <source>add_source</source>
        <translation>Ajouter une source</translation>
    </message>
    <message>
        <source>m3u_url_hint</source>
        <translation>URL M3U</translation>
    </message>
    <message>
        <source>m3u_file_path</source>
        <translation>Chemin du fichier M3U</translation>
    </message>
    <message>
        <source>invalid_server_url</source>
        <translation>L'URL du serveur doit commencer par http:// ou https://</translation>
    </message>
    <message>
        <source>invalid_m3u_url</source>
        <translation>L'URL M3U doit commencer par http:// ou https://</translation>
    </message>
    <message>
        <source>user_saved_successfully</source>
        <translation>Utilisateur enregistré avec succès</translation>
    </message>
    <message>
        <source>no_users</source>
        <translation>Aucun utilisateur</translation>
    </message>
    <message>
        <source>protected_account</source>
        <translation>Compte protégé</translation>
    </message>
    <message>
        <source>local_file</source>
        <translation>Fichier local</translation>
    </message>
    <message>
        <source>free_content</source>
        <translation>Contenu gratuit</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Paramètres vidéo</translation>
    </message>
    <message>
        <source>Open Local File</source>
        <translation>Ouvrir un fichier local</translation>
    </message>
    <message>
        <source>Open Network Stream</source>
        <translation>Ouvrir un flux réseau</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Vitesse de lecture</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>Pistes audio</translation>
    </message>
    <message>
        <source>Video Tracks</source>
        <translation>Pistes vidéo</translation>
    </message>
    <message>
        <source>Download Tips</source>
        <translation>Conseils de téléchargement</translation>
    </message>
    <message>
        <source>No subtitles found</source>
        <translation>Aucun sous-titre trouvé</translation>
    </message>
    <message>
        <source>Failed to search subtitles</source>
        <translation>Échec de la recherche de sous-titres</translation>
    </message>
    <message>
        <source>Search Subtitles</source>
        <translation>Rechercher des sous-titres</translation>
    </message>
    <message>
        <source>Movie or Episode name...</source>
        <translation>Nom du film ou de l'épisode...</translation>
    </message>
    <message>
        <source>Search Online</source>
        <translation>Rechercher en ligne</translation>
    </message>
    <message>
        <source>Open Local Subtitle</source>
        <translation>Ouvrir un sous-titre local</translation>
    </message>
    <message>
        <source>API Key Settings</source>
        <translation>Paramètres de la clé API</translation>
    </message>
    <message>
        <source>Disable Subtitles</source>
        <translation>Désactiver les sous-titres</translation>
    </message>
    <message>
        <source>Enable Subtitles</source>
        <translation>Activer les sous-titres</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <source>Sync Delay</source>
        <translation>Décalage de synchronisation</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation>Translucide</translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation>Noir opaque</translation>
    </message>
    <message>
        <source>Enter Video URL</source>
        <translation>Saisir l'URL de la vidéo</translation>
    </message>
    <message>
        <source>Failed to pick video file</source>
        <translation>Impossible de sélectionner le fichier vidéo</translation>
    </message>
    <message>
        <source>Failed to pick subtitle file</source>
        <translation>Impossible de sélectionner le fichier de sous-titres</translation>
    </message>
    <message>
        <source>The file picker could not open.</source>
        <translation>Le sélecteur de fichiers n'a pas pu s'ouvrir.</translation>
    </message>
    <message>
        <source>The folder picker could not open.</source>
        <translation>Le sélecteur de dossiers n'a pas pu s'ouvrir.</translation>
    </message>
    <message>
        <source>Failed to play video from URL:</source>
        <translation>Impossible de lire la vidéo depuis l'URL :</translation>
    </message>
    <message>
        <source>Choose subtitles with high download count</source>
        <translation>Choisissez des sous-titres souvent téléchargés</translation>
    </message>
    <message>
        <source>If 404 error occurs, try another subtitle</source>
        <translation>En cas d'erreur 404, essayez un autre sous-titre</translation>
    </message>
    <message>
        <source>Some files may be temporarily unavailable</source>
        <translation>Certains fichiers peuvent être temporairement indisponibles</translation>
    </message>
    <message>
        <source>Add API key in settings for better results</source>
        <translation>Ajoutez une clé API dans les paramètres pour de meilleurs résultats</translation>
    </message>
    <message>
        <source>Subtitle Settings</source>
        <translation>Paramètres des sous-titres</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Sous-titres</translation>
    </message>
    <message>
        <source>episode</source>
        <translation>Épisode</translation>
    </message>
    <message>
        <source>auto_play_next</source>
        <translation>Lecture automatique de la suite</translation>
    </message>
    <message>
        <source>play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>next_episode_countdown</source>
        <translation>Épisode suivant dans 5...4...3...2...1...</translation>
    </message>
    <message>
        <source>next_episode</source>
        <translation>Épisode suivant</translation>
    </message>
    <message>
        <source>previous_episode</source>
        <translation>Épisode précédent</translation>
    </message>
    <message>
        <source>next_channel</source>
        <translation>Chaîne suivante</translation>
    </message>
    <message>
        <source>previous_channel</source>
        <translation>Chaîne précédente</translation>
    </message>
    <message>
        <source>pip</source>
        <translation>Image dans l'image</translation>
    </message>
    <message>
        <source>cast_to_tv</source>
        <translation>Diffuser sur la TV</translation>
    </message>
    <message>
        <source>reconnecting</source>
        <translation>Reconnexion...</translation>
    </message>
    <message>
        <source>streaming</source>
        <translation>En diffusion</translation>
    </message>
    <message>
        <source>search_results_for</source>
        <translation>Résultats de recherche pour</translation>
    </message>
    <message>
        <source>size_label</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>hardware_decoding</source>
        <translation>Décodage matériel</translation>
    </message>
    <message>
        <source>subtitle_preview</source>
        <translation>Ceci est un aperçu des sous-titres</translation>
    </message>
    <message>
        <source>resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>clipboard_empty</source>
        <translation>Le presse-papiers est vide</translation>
    </message>
    <message>
        <source>all_credentials_cleared</source>
        <translation>Tous les identifiants ont été effacés</translation>
    </message>
    <message>
        <source>failed_to_clear_credentials</source>
        <translation>Échec de l'effacement des identifiants</translation>
    </message>
    <message>
        <source>could_not_open_website</source>
        <translation>Impossible d'ouvrir le site web</translation>
    </message>
    <message>
        <source>subtitle_credentials</source>
        <translation>Identifiants des sous-titres</translation>
    </message>
    <message>
        <source>why_need_all_three</source>
        <translation>Pourquoi les trois sont-ils nécessaires ?</translation>
    </message>
    <message>
        <source>save_credentials</source>
        <translation>Enregistrer les identifiants</translation>
    </message>
    <message>
        <source>clear_all_credentials</source>
        <translation>Effacer tous les identifiants</translation>
    </message>
    <message>
        <source>recovering_stream</source>
        <translation>Récupération du flux...</translation>
    </message>
    <message>
        <source>unsupported</source>
        <translation>Non pris en charge</translation>
    </message>
    <message>
        <source>download_action</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>favorite_channels</source>
        <translation>Chaînes favorites</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>no_results_for</source>
        <translation>Aucun résultat pour</translation>
    </message>
    <message>
        <source>no_channels</source>
        <translation>Aucune chaîne</translation>
    </message>
    <message>
        <source>no_categories</source>
        <translation>Aucune catégorie</translation>
    </message>
    <message>
        <source>hold_ok_to_favorite</source>
        <translation>Maintenez OK pour ajouter aux favoris</translation>
    </message>
    <message>
        <source>live</source>
        <translation>DIRECT</translation>
    </message>
    <message>
        <source>change_channel</source>
        <translation>↑ ↓ Changer de chaîne</translation>
    </message>
    <message>
        <source>live_tv</source>
        <translation>TV EN DIRECT</translation>
    </message>
    <message>
        <source>select_channel_to_play</source>
        <translation>Sélectionnez une chaîne à lire</translation>
    </message>
    <message>
        <source>rating</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>play_trailer</source>
        <translation>Lire la bande-annonce</translation>
    </message>
    <message>
        <source>seasons</source>
        <translation>Saisons</translation>
    </message>
    <message>
        <source>episodes</source>
        <translation>Épisodes</translation>
    </message>
    <message>
        <source>watchlist</source>
        <translation>Ma liste</translation>
    </message>
    <message>
        <source>no_content_available</source>
        <translation>Aucun contenu disponible</translation>
    </message>
    <message>
        <source>season</source>
        <translation>Saison</translation>
    </message>
    <message>
        <source>similar_content</source>
        <translation>Contenus similaires</translation>
    </message>
    <message>
        <source>no_description_available</source>
        <translation>Aucune description disponible</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Films</translation>
    </message>
    <message>
        <source>episode_no</source>
        <translation>Épisode n°</translation>
    </message>
    <message>
        <source>filter_all</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>filter_5_stars</source>
        <translation>5 étoiles</translation>
    </message>
    <message>
        <source>filter_4_stars</source>
        <translation>4 étoiles</translation>
    </message>
    <message>
        <source>filter_3_stars</source>
        <translation>3 étoiles</translation>
    </message>
    <message>
        <source>filter_2_stars</source>
        <translation>2 étoiles</translation>
    </message>
    <message>
        <source>filter_1_star</source>
        <translation>1 étoile</translation>
    </message>
    <message>
        <source>movies</source>
        <translation>FILMS</translation>
    </message>
    <message>
        <source>series</source>
        <translation>SÉRIES</translation>
    </message>
    <message>
        <source>silent_preview</source>
        <translation>Son coupé</translation>
    </message>
    <message>
        <source>no_recently_watched</source>
        <translation>Aucun élément regardé récemment</translation>
    </message>
    <message>
        <source>seasons_and_episodes</source>
        <translation>Saisons et épisodes</translation>
    </message>
    <message>
        <source>remove_watchlist</source>
        <translation>Retirer de ma liste</translation>
    </message>
    <message>
        <source>Search categories...</source>
        <translation>Rechercher des catégories...</translation>
    </message>
    <message>
        <source>No categories</source>
        <translation>Aucune catégorie</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Hide/Show Sidebar</source>
        <translation>Masquer/Afficher la barre latérale</translation>
    </message>
    <message>
        <source>Search movies &amp; series...</source>
        <translation>Rechercher films et séries...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>Saisir le code PIN</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtres</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>top_navigation_bar</source>
        <translation>Barre de navigation supérieure</translation>
    </message>
    <message>
        <source>smart_preview_resume</source>
        <translation>Reprise intelligente après l'aperçu</translation>
    </message>
    <message>
        <source>parental_control</source>
        <translation>Contrôle parental</translation>
    </message>
    <message>
        <source>home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>hide_categories</source>
        <translation>Masquer des catégories</translation>
    </message>
    <message>
        <source>continue_watching</source>
        <translation>Reprendre la lecture</translation>
    </message>
    <message>
        <source>locked_categories</source>
        <translation>Catégories verrouillées</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>Déconnexion</translation>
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
        <translation>Recommandations</translation>
    </message>
    <message>
        <source>External Video</source>
        <translation>Vidéo externe</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>attach_image</source>
        <translation>Joindre une image</translation>
    </message>
    <message>
        <source>send_feedback</source>
        <translation>Envoyer les commentaires</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Paramètres généraux</translation>
    </message>
    <message>
        <source>Configure playback and app behaviors</source>
        <translation>Configurer la lecture et le comportement de l'application</translation>
    </message>
    <message>
        <source>UI Scale (Resolution)</source>
        <translation>Échelle de l'interface (résolution)</translation>
    </message>
    <message>
        <source>60% (Very Small)</source>
        <translation>60 % (très petite)</translation>
    </message>
    <message>
        <source>80% (Small)</source>
        <translation>80 % (petite)</translation>
    </message>
    <message>
        <source>100% (Default)</source>
        <translation>100 % (par défaut)</translation>
    </message>
    <message>
        <source>120% (Large)</source>
        <translation>120 % (grande)</translation>
    </message>
    <message>
        <source>150% (Very Large)</source>
        <translation>150 % (très grande)</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>Format du flux</translation>
    </message>
    <message>
        <source>Toggle Continue Watching</source>
        <translation>Afficher « Reprendre la lecture »</translation>
    </message>
    <message>
        <source>Show continue watching section</source>
        <translation>Afficher la section « Reprendre la lecture »</translation>
    </message>
    <message>
        <source>toggle_recommendations</source>
        <translation>Afficher les recommandations</translation>
    </message>
    <message>
        <source>Hardware Decoding</source>
        <translation>Décodage matériel</translation>
    </message>
    <message>
        <source>Enable hardware acceleration</source>
        <translation>Activer l'accélération matérielle</translation>
    </message>
    <message>
        <source>Auto-play Next</source>
        <translation>Lecture automatique de la suite</translation>
    </message>
    <message>
        <source>Automatically play next episode</source>
        <translation>Lire automatiquement l'épisode suivant</translation>
    </message>
    <message>
        <source>EPG Time Shift</source>
        <translation>Décalage horaire de l'EPG</translation>
    </message>
    <message>
        <source>Shift EPG time (Hours)</source>
        <translation>Décaler l'heure de l'EPG (heures)</translation>
    </message>
    <message>
        <source>Advanced TMDB Filters</source>
        <translation>Filtres TMDB avancés</translation>
    </message>
    <message>
        <source>Enable local DB for advanced category filtering</source>
        <translation>Activer la base locale pour le filtrage avancé des catégories</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Paramètres de langue</translation>
    </message>
    <message>
        <source>Choose your preferred language</source>
        <translation>Choisissez votre langue préférée</translation>
    </message>
    <message>
        <source>Adjust subtitle appearance</source>
        <translation>Ajuster l'apparence des sous-titres</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Couleur d'arrière-plan</translation>
    </message>
    <message>
        <source>Content Filtering</source>
        <translation>Filtrage du contenu</translation>
    </message>
    <message>
        <source>Filter channels and media by keywords</source>
        <translation>Filtrer les chaînes et les médias par mots-clés</translation>
    </message>
    <message>
        <source>Hide Categories</source>
        <translation>Masquer des catégories</translation>
    </message>
    <message>
        <source>Select categories to hide</source>
        <translation>Sélectionnez les catégories à masquer</translation>
    </message>
    <message>
        <source>Hide All</source>
        <translation>Tout masquer</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Tout afficher</translation>
    </message>
    <message>
        <source>Lock All</source>
        <translation>Tout verrouiller</translation>
    </message>
    <message>
        <source>Unlock All</source>
        <translation>Tout déverrouiller</translation>
    </message>
    <message>
        <source>Parental Control</source>
        <translation>Contrôle parental</translation>
    </message>
    <message>
        <source>Configure PIN and lock categories</source>
        <translation>Configurer le code PIN et verrouiller des catégories</translation>
    </message>
    <message>
        <source>PIN Protection</source>
        <translation>Protection par code PIN</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Modifier le code PIN</translation>
    </message>
    <message>
        <source>Locked Categories</source>
        <translation>Catégories verrouillées</translation>
    </message>
    <message>
        <source>Enter New PIN</source>
        <translation>Saisissez le nouveau code PIN</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Non défini</translation>
    </message>
    <message>
        <source>Storage &amp; Cache</source>
        <translation>Stockage et cache</translation>
    </message>
    <message>
        <source>Manage application storage</source>
        <translation>Gérer le stockage de l'application</translation>
    </message>
    <message>
        <source>Clear Live TV Cache</source>
        <translation>Vider le cache de la TV en direct</translation>
    </message>
    <message>
        <source>Optimize live channels speed</source>
        <translation>Accélérer le chargement des chaînes en direct</translation>
    </message>
    <message>
        <source>Clear Movies Cache</source>
        <translation>Vider le cache des films</translation>
    </message>
    <message>
        <source>Optimize VOD speed</source>
        <translation>Accélérer le chargement de la VOD</translation>
    </message>
    <message>
        <source>Clear Series Cache</source>
        <translation>Vider le cache des séries</translation>
    </message>
    <message>
        <source>Optimize series speed</source>
        <translation>Accélérer le chargement des séries</translation>
    </message>
    <message>
        <source>Clear Watch Lists</source>
        <translation>Effacer les listes de visionnage</translation>
    </message>
    <message>
        <source>Reset history</source>
        <translation>Réinitialiser l'historique</translation>
    </message>
    <message>
        <source>Account Information</source>
        <translation>Informations du compte</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>Infos du compte</translation>
    </message>
    <message>
        <source>Your subscription details</source>
        <translation>Détails de votre abonnement</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>Date d'expiration</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Illimité</translation>
    </message>
    <message>
        <source>Remaining Days</source>
        <translation>Jours restants</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>OS</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Cores</source>
        <translation>Cœurs</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Low Memory Mode</source>
        <translation>Mode mémoire réduite</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>TMDB API</source>
        <translation>API TMDB</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Clear session and return to login</source>
        <translation>Effacer la session et revenir à la connexion</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV en direct</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Séries</translation>
    </message>
    <message>
        <source>Content Filter</source>
        <translation>Filtre de contenu</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Select storage path for Live TV recordings</source>
        <translation>Choisissez l'emplacement des enregistrements de TV en direct</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Recording Path</source>
        <translation>Dossier d'enregistrement</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Non sélectionné</translation>
    </message>
    <message>
        <source>This is a subtitle preview</source>
        <translation>Ceci est un aperçu des sous-titres</translation>
    </message>
    <message>
        <source>No categories found</source>
        <translation>Aucune catégorie trouvée</translation>
    </message>
    <message>
        <source>top_navigation_bar_desc</source>
        <translation>S'affiche en balayant vers le bas, en survolant le bord supérieur ou avec la touche HAUT. Se masque automatiquement après quelques secondes.</translation>
    </message>
    <message>
        <source>smart_preview_resume_desc</source>
        <translation>Reprendre la lecture en plein écran à la position exacte atteinte dans l'aperçu de l'épisode</translation>
    </message>
    <message>
        <source>updating_categories</source>
        <translation>Mise à jour...</translation>
    </message>
    <message>
        <source>categories_updated</source>
        <translation>Catégories mises à jour avec succès</translation>
    </message>
    <message>
        <source>no_recommendations</source>
        <translation>Aucune recommandation disponible</translation>
    </message>
    <message>
        <source>expiry_label</source>
        <translation>Expiration :</translation>
    </message>
    <message>
        <source>remaining_days_label</source>
        <translation>Jours restants :</translation>
    </message>
    <message>
        <source>epg_time_shift</source>
        <translation>Décalage horaire de l'EPG</translation>
    </message>
    <message>
        <source>tmdb_attribution</source>
        <translation>Ce produit utilise l'API TMDB mais n'est ni approuvé ni certifié par TMDB.</translation>
    </message>
    <message>
        <source>recording_space_warning</source>
        <translation>Assurez-vous de disposer de suffisamment d'espace de stockage avant d'enregistrer.</translation>
    </message>
    <message>
        <source>show_recommendations_desc</source>
        <translation>Afficher la section des recommandations sur l'accueil</translation>
    </message>
    <message>
        <source>enter_keywords_comma_separated</source>
        <translation>Saisissez des mots-clés séparés par des virgules (ex. : info, adulte, test)</translation>
    </message>
    <message>
        <source>filter_keywords_hint</source>
        <translation>info, sport, ...</translation>
    </message>
    <message>
        <source>scan_qr_to_copy_device_id</source>
        <translation>Scannez le code QR avec l'appareil photo de votre mobile pour copier l'ID de l'appareil</translation>
    </message>
    <message>
        <source>device_id_copied</source>
        <translation>ID de l'appareil copié dans le presse-papiers</translation>
    </message>
    <message>
        <source>downloads</source>
        <translation>Téléchargements</translation>
    </message>
    <message>
        <source>recording_path</source>
        <translation>Dossier d'enregistrement</translation>
    </message>
    <message>
        <source>add_schedule</source>
        <translation>Programmer</translation>
    </message>
    <message>
        <source>Add Scheduled Recording</source>
        <translation>Programmer un enregistrement</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Choisir une catégorie</translation>
    </message>
    <message>
        <source>Select Channel</source>
        <translation>Choisir une chaîne</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Heure de début</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Heure de fin</translation>
    </message>
    <message>
        <source>Pick Time</source>
        <translation>Choisir l'heure</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Choisir...</translation>
    </message>
    <message>
        <source>Please select a channel</source>
        <translation>Veuillez choisir une chaîne</translation>
    </message>
    <message>
        <source>Please select start and end times</source>
        <translation>Veuillez choisir les heures de début et de fin</translation>
    </message>
    <message>
        <source>End time must be after start time</source>
        <translation>L'heure de fin doit être postérieure à l'heure de début</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>Supprimer la programmation</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this scheduled recording?</source>
        <translation>Voulez-vous vraiment supprimer cet enregistrement programmé ?</translation>
    </message>
    <message>
        <source>android_bg_record_warning</source>
        <translation>Remarque pour les utilisateurs Android : le système peut suspendre l'enregistrement en arrière-plan pour économiser la batterie si l'application est complètement fermée. Pour un résultat garanti, laissez l'application ouverte.</translation>
    </message>
    <message>
        <source>casting_to</source>
        <translation>Diffusion sur</translation>
    </message>
    <message>
        <source>rescan</source>
        <translation>Relancer la recherche</translation>
    </message>
    <message>
        <source>searching_devices</source>
        <translation>Recherche de téléviseurs sur le Wi-Fi...</translation>
    </message>
    <message>
        <source>no_cast_devices</source>
        <translation>Aucun téléviseur trouvé. Vérifiez que la TV et le téléphone sont connectés au même Wi-Fi.</translation>
    </message>
    <message>
        <source>disconnect_cast</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>resume_locally</source>
        <translation>Reprendre sur le téléphone</translation>
    </message>
    <message>
        <source>ai_assistant</source>
        <translation>Assistant IA</translation>
    </message>
    <message>
        <source>ai_settings</source>
        <translation>Paramètres IA</translation>
    </message>
    <message>
        <source>ai_key_missing</source>
        <translation>Veuillez configurer votre clé API Gemini dans les paramètres IA.</translation>
    </message>
    <message>
        <source>ai_connection_error</source>
        <translation>Erreur de connexion au service d'IA.</translation>
    </message>
    <message>
        <source>ai_connection_failed</source>
        <translation>Impossible de joindre le service d'IA.</translation>
    </message>
    <message>
        <source>ai_family_check</source>
        <translation>Contrôle de sécurité familiale</translation>
    </message>
    <message>
        <source>ai_chat_hint</source>
        <translation>Posez une question sur un film ou l'application...</translation>
    </message>
    <message>
        <source>ai_save_key</source>
        <translation>Enregistrer la clé</translation>
    </message>
    <message>
        <source>ai_clear_key</source>
        <translation>Effacer la clé</translation>
    </message>
    <message>
        <source>ai_key_hint</source>
        <translation>Saisissez votre clé API Gemini</translation>
    </message>
    <message>
        <source>ai_clear_cache</source>
        <translation>Vider le cache de l'IA</translation>
    </message>
    <message>
        <source>ai_cache_cleared</source>
        <translation>Cache de l'IA vidé</translation>
    </message>
    <message>
        <source>ai_key_saved</source>
        <translation>Clé API enregistrée</translation>
    </message>
    <message>
        <source>ai_key_cleared</source>
        <translation>Clé API effacée</translation>
    </message>
    <message>
        <source>ai_settings_desc</source>
        <translation>Configurez l'assistant IA pour les recommandations de films et les contrôles de sécurité familiale.</translation>
    </message>
    <message>
        <source>ai_not_suitable</source>
        <translation>Déconseillé en famille</translation>
    </message>
    <message>
        <source>ai_suitable</source>
        <translation>Adapté à la famille</translation>
    </message>
    <message>
        <source>ai_needs_guidance</source>
        <translation>Accord parental recommandé</translation>
    </message>
    <message>
        <source>ai_safety_error</source>
        <translation>Erreur du contrôle de sécurité</translation>
    </message>
    <message>
        <source>ai_response_blocked</source>
        <translation>Le modèle d'IA a bloqué la réponse ou renvoyé un résultat vide. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>ai_suggest_1</source>
        <translation>Recommande-moi les 3 meilleurs films d'action des deux dernières années.</translation>
    </message>
    <message>
        <source>ai_suggest_2</source>
        <translation>Quelles sont les séries à suspense et dramatiques les mieux notées ?</translation>
    </message>
    <message>
        <source>ai_suggest_3</source>
        <translation>Je cherche des idées de comédies familiales amusantes.</translation>
    </message>
    <message>
        <source>ai_suggest_4</source>
        <translation>Recommande-moi 3 séries de science-fiction qui valent le détour.</translation>
    </message>
    <message>
        <source>ai_suggest_5</source>
        <translation>Quels sont les meilleurs films d'horreur psychologique ?</translation>
    </message>
    <message>
        <source>ai_suggest_6</source>
        <translation>Donne-moi une liste des meilleurs films romantiques classiques.</translation>
    </message>
    <message>
        <source>ai_save_settings</source>
        <translation>Enregistrer les paramètres</translation>
    </message>
    <message>
        <source>ai_test_connection</source>
        <translation>Tester la connexion</translation>
    </message>
    <message>
        <source>ai_clear_settings</source>
        <translation>Effacer les paramètres</translation>
    </message>
    <message>
        <source>ai_select_provider</source>
        <translation>Choisir le fournisseur</translation>
    </message>
    <message>
        <source>ai_api_key</source>
        <translation>Clé API</translation>
    </message>
    <message>
        <source>ai_selected_model</source>
        <translation>Modèle sélectionné</translation>
    </message>
    <message>
        <source>ai_get_free_key</source>
        <translation>Obtenez une clé gratuite sur</translation>
    </message>
    <message>
        <source>radio_stations</source>
        <translation>Stations de radio</translation>
    </message>
    <message>
        <source>search_radio_station</source>
        <translation>Rechercher une station de radio</translation>
    </message>
    <message>
        <source>remove_station</source>
        <translation>Retirer la station</translation>
    </message>
    <message>
        <source>update_available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>update_new_version</source>
        <translation>Une nouvelle version est disponible !</translation>
    </message>
    <message>
        <source>update_latest_version</source>
        <translation>Dernière version :</translation>
    </message>
    <message>
        <source>update_release_notes</source>
        <translation>Notes de version :</translation>
    </message>
    <message>
        <source>update_later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>update_now</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Sync Live</source>
        <translation>Synchroniser le direct</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Exit Fullscreen</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Format d’image</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Suivant : %1</translation>
    </message>
    <message>
        <source>next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>please_enter_name</source>
        <translation>Veuillez saisir un nom</translation>
    </message>
    <message>
        <source>enter_pin_for_zelto_connect</source>
        <translation>Saisissez le code PIN de Zelto Connect</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Please enter an API Key</source>
        <translation>Veuillez saisir une clé API</translation>
    </message>
    <message>
        <source>Please enter an API Key first</source>
        <translation>Veuillez d'abord saisir une clé API</translation>
    </message>
    <message>
        <source>Testing connection...</source>
        <translation>Test de la connexion...</translation>
    </message>
    <message>
        <source>Response from </source>
        <translation>Réponse de </translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>Clé API</translation>
    </message>
    <message>
        <source>Selected Model</source>
        <translation>Modèle choisi</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>URL de base</translation>
    </message>
    <message>
        <source>Connection Successful</source>
        <translation>Connexion réussie</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Violence &amp; Gore: </source>
        <translation>Violence et gore : </translation>
    </message>
    <message>
        <source>Nudity &amp; Sexual Content: </source>
        <translation>Nudité et contenu sexuel : </translation>
    </message>
    <message>
        <source>Profanity &amp; Language: </source>
        <translation>Grossièretés et langage : </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Select Voice Language</source>
        <translation>Choisir la langue vocale</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>non disponible</translation>
    </message>
    <message>
        <source>Change Voice Language</source>
        <translation>Changer la langue vocale</translation>
    </message>
    <message>
        <source>Speech recognition not available on this device</source>
        <translation>La reconnaissance vocale n'est pas disponible sur cet appareil</translation>
    </message>
    <message>
        <source>next_episode_in_seconds</source>
        <translation>Début dans @seconds s</translation>
    </message>
    <message>
        <source>next_episode_starting</source>
        <translation>Démarrage…</translation>
    </message>
    <message>
        <source>favorite_added</source>
        <translation>@name : ajouté aux favoris ⭐</translation>
    </message>
    <message>
        <source>favorite_removed</source>
        <translation>@name : retiré des favoris</translation>
    </message>
    <message>
        <source>feedback_heading</source>
        <translation>Votre avis nous aide à améliorer l'application</translation>
    </message>
    <message>
        <source>feedback_name_label</source>
        <translation>Nom (facultatif)</translation>
    </message>
    <message>
        <source>feedback_email_label</source>
        <translation>E-mail (facultatif)</translation>
    </message>
    <message>
        <source>feedback_message_label</source>
        <translation>Message (obligatoire)</translation>
    </message>
    <message>
        <source>feedback_remove_image</source>
        <translation>Retirer l'image</translation>
    </message>
    <message>
        <source>feedback_message_required</source>
        <translation>Écrivez votre message avant l'envoi</translation>
    </message>
    <message>
        <source>feedback_image_size</source>
        <translation>Taille de l'image :</translation>
    </message>
    <message>
        <source>feedback_image_too_large</source>
        <translation>L'image dépasse 5 Mo. Choisissez-en une plus petite.</translation>
    </message>
    <message>
        <source>feedback_image_unreadable</source>
        <translation>Impossible d'ouvrir l'image. Choisissez-en une autre.</translation>
    </message>
    <message>
        <source>feedback_sent</source>
        <translation>Votre message a été envoyé. Merci pour votre avis !</translation>
    </message>
    <message>
        <source>feedback_send_failed</source>
        <translation>Votre message n'a pas pu être envoyé. Vérifiez votre connexion Internet et réessayez.</translation>
    </message>
    <message>
        <source>ai_clipboard_empty</source>
        <translation>Le presse-papiers ne contient ni texte ni image</translation>
    </message>
    <message>
        <source>ai_clear_chat</source>
        <translation>Effacer la conversation</translation>
    </message>
    <message>
        <source>ai_copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>ai_paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>ai_paste_tip</source>
        <translation>Coller un texte ou une image</translation>
    </message>
    <message>
        <source>ai_attach_image</source>
        <translation>Joindre une image</translation>
    </message>
    <message>
        <source>ai_suggested_questions</source>
        <translation>Questions suggérées</translation>
    </message>
    <message>
        <source>ai_confirm_clear</source>
        <translation>Confirmer l'effacement</translation>
    </message>
    <message>
        <source>ai_confirm_clear_question</source>
        <translation>Voulez-vous vraiment effacer toutes les conversations ?</translation>
    </message>
    <message>
        <source>ai_why_own_key</source>
        <translation>Pourquoi ai-je besoin de ma propre clé API ?</translation>
    </message>
    <message>
        <source>ai_why_own_key_answer</source>
        <translation>La clé gratuite intégrée est partagée par tous les utilisateurs ; l'assistant peut s'arrêter quand l'application atteint sa limite de requêtes.
Avec votre propre clé, l'assistant fonctionne sans interruption. Plusieurs fournisseurs gratuits sont disponibles.</translation>
    </message>
    <message>
        <source>ai_local_server_note</source>
        <translation>Remarque : si le serveur tourne sur un autre appareil du réseau (ou si vous vous connectez depuis un téléphone), remplacez localhost par l'adresse IP de cet appareil.</translation>
    </message>
    <message>
        <source>ai_error_timeout</source>
        <translation>Le serveur d'IA n'a pas répondu en 45 secondes. Réessayez.</translation>
    </message>
    <message>
        <source>ai_quota_title</source>
        <translation>Quota gratuit atteint</translation>
    </message>
    <message>
        <source>ai_quota_message</source>
        <translation>Le service gratuit a atteint sa limite ; le service de secours a pris le relais. Ajoutez votre propre clé dans les paramètres pour éviter les interruptions.</translation>
    </message>
    <message>
        <source>ai_chat_error</source>
        <translation>Désolé, une erreur s'est produite lors du traitement de votre demande.

**Détails techniques :**</translation>
    </message>
    <message>
        <source>ai_model_too_large</source>
        <translation>Le modèle local choisi est trop gros : il a utilisé toute la mémoire de l'appareil (RAM/VRAM) et s'est arrêté. Choisissez un modèle plus petit (8B ou 7B, par exemple) dans les paramètres.</translation>
    </message>
    <message>
        <source>ai_error_slow_server</source>
        <translation>Le serveur d'IA a mis plus de temps que d'habitude. Réessayez ou ajoutez une clé Gemini gratuite dans les paramètres pour une connexion directe.</translation>
    </message>
    <message>
        <source>ai_error_firewall</source>
        <translation>La connexion a été bloquée par un pare-feu réseau (code d'erreur @code).</translation>
    </message>
    <message>
        <source>ai_error_proxy_busy</source>
        <translation>Le serveur relais est momentanément surchargé (code d'erreur @code). Réessayez.</translation>
    </message>
    <message>
        <source>ai_error_provider_busy</source>
        <translation>Le fournisseur d'IA est très sollicité. Réessayez dans un instant.</translation>
    </message>
    <message>
        <source>ai_error_details</source>
        <translation>Détails :</translation>
    </message>
    <message>
        <source>ai_error_model_unavailable</source>
        <translation>Le service est indisponible. Vérifiez le nom du modèle dans les paramètres.</translation>
    </message>
    <message>
        <source>ai_error_status</source>
        <translation>La connexion à l'IA a échoué (code d'erreur @code).</translation>
    </message>
    <message>
        <source>microphone_permission_required</source>
        <translation>L'autorisation du micro est nécessaire pour la recherche vocale</translation>
    </message>
    <message>
        <source>no_playlist_added</source>
        <translation>Aucune playlist. Ajoutez vos médias depuis le site web.</translation>
    </message>
    <message>
        <source>logout_and_exit_question</source>
        <translation>Voulez-vous vraiment vous déconnecter et fermer l'application ?</translation>
    </message>
    <message>
        <source>channels_load_failed</source>
        <translation>Échec du chargement des chaînes</translation>
    </message>
    <message>
        <source>retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>display_mode_fill</source>
        <translation>Remplir l'écran</translation>
    </message>
    <message>
        <source>display_mode_natural</source>
        <translation>16:9 (naturel)</translation>
    </message>
    <message>
        <source>display_mode</source>
        <translation>Mode d'affichage</translation>
    </message>
    <message>
        <source>playlist_decryption_failed</source>
        <translation>Impossible de déchiffrer les données de la playlist</translation>
    </message>
    <message>
        <source>login_unreachable</source>
        <translation>Serveur injoignable. Vérifiez l'URL du serveur et votre connexion Internet.</translation>
    </message>
    <message>
        <source>login_refused</source>
        <translation>Identifiants incorrects (nom d'utilisateur ou mot de passe).</translation>
    </message>
    <message>
        <source>login_failed_try_again</source>
        <translation>La connexion a échoué. Vérifiez les informations et réessayez.</translation>
    </message>
    <message>
        <source>profile_update_failed</source>
        <translation>Impossible de mettre à jour le compte. Vérifiez votre connexion Internet.</translation>
    </message>
    <message>
        <source>activate_user_failed</source>
        <translation>Échec de l'activation de l'utilisateur :</translation>
    </message>
    <message>
        <source>add_new_user</source>
        <translation>Ajouter un utilisateur</translation>
    </message>
    <message>
        <source>invalid_url_title</source>
        <translation>URL non valide</translation>
    </message>
    <message>
        <source>check_server_url</source>
        <translation>Vérifiez et modifiez l'URL du serveur</translation>
    </message>
    <message>
        <source>no_url</source>
        <translation>Aucune URL</translation>
    </message>
    <message>
        <source>choose_file</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>radio_stations_unreachable</source>
        <translation>Impossible de charger les stations de radio. Vérifiez votre connexion Internet puis choisissez Réessayer.</translation>
    </message>
    <message>
        <source>radio_search_unreachable</source>
        <translation>La recherche n'a pas pu joindre l'annuaire des radios. Vérifiez votre connexion Internet puis choisissez Réessayer.</translation>
    </message>
    <message>
        <source>cast_no_network</source>
        <translation>Aucun réseau n'est disponible pour rechercher des téléviseurs. Connectez cet appareil à votre réseau domestique (Wi-Fi ou câble), puis choisissez Relancer la recherche.</translation>
    </message>
    <message>
        <source>provider_code_network_error</source>
        <translation>Le service du fournisseur est injoignable. Vérifiez votre connexion Internet et réessayez.</translation>
    </message>
    <message>
        <source>voice_language_not_spoken</source>
        <translation>La saisie vocale n'est pas disponible dans cette langue sur cet appareil. Langues comprises : @languages.</translation>
    </message>
    <message>
        <source>voice_languages_spoken</source>
        <translation>La saisie vocale comprend : @languages</translation>
    </message>
    <message>
        <source>sync_no_devices_found</source>
        <translation>Aucun appareil trouvé. Sur l'autre appareil, ouvrez Zelto Connect sur le même réseau, ou saisissez son adresse IP et son PIN ci-dessous.</translation>
    </message>
    <message>
        <source>16:9 Natural</source>
        <translation>16:9 naturel</translation>
    </message>
    <message>
        <source>All Channels</source>
        <translation>Toutes les chaînes</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Back to Categories</source>
        <translation>Retour aux catégories</translation>
    </message>
    <message>
        <source>Back to Dashboard</source>
        <translation>Retour au tableau de bord</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Enter PIN Code</source>
        <translation>Saisissez le code PIN</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Fill Screen</source>
        <translation>Remplir l'écran</translation>
    </message>
    <message>
        <source>Live Channels</source>
        <translation>Chaînes en direct</translation>
    </message>
    <message>
        <source>No channels</source>
        <translation>Aucune chaîne</translation>
    </message>
    <message>
        <source>No results for</source>
        <translation>Aucun résultat pour</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Recently Watched</source>
        <translation>Regardées récemment</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Reconnexion...</translation>
    </message>
    <message>
        <source>Search channels...</source>
        <translation>Rechercher des chaînes...</translation>
    </message>
    <message>
        <source>Select a channel to play</source>
        <translation>Choisissez une chaîne à lire</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Diffusion</translation>
    </message>
    <message>
        <source>section_unavailable</source>
        <translation>Cette section n’a pas pu démarrer. Redémarrez le lecteur pour réessayer.</translation>
    </message>
</context>
</TS>

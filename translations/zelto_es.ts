<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Zelto</name>
    <message>
        <source>Search Results</source>
        <translation>Resultados de búsqueda</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>ID del dispositivo</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>device_id</source>
        <translation>ID del dispositivo</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>clear_all</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>deselect_all</source>
        <translation>Deseleccionar todo</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>Recargar</translation>
    </message>
    <message>
        <source>users</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>select_all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>searching</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>success</source>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>coming_soon</source>
        <translation>Próximamente</translation>
    </message>
    <message>
        <source>legal_disclaimer_title</source>
        <translation>Aviso legal</translation>
    </message>
    <message>
        <source>legal_disclaimer_content</source>
        <translation>Zelto Player es únicamente una aplicación de reproducción multimedia:
• No contiene, proporciona ni distribuye ningún contenido multimedia.
• Los usuarios deben aportar su propio contenido de forma legal.
• Zelto Player no está afiliado a ningún proveedor externo.
• Los usuarios son los únicos responsables del contenido al que acceden.</translation>
    </message>
    <message>
        <source>i_agree</source>
        <translation>Acepto</translation>
    </message>
    <message>
        <source>splash_disclaimer_bottom</source>
        <translation>Zelto Player es únicamente un reproductor multimedia y no ofrece ningún contenido.</translation>
    </message>
    <message>
        <source>demo_mode</source>
        <translation>Modo demo</translation>
    </message>
    <message>
        <source>demo_mode_title</source>
        <translation>Modo demo instantáneo</translation>
    </message>
    <message>
        <source>demo_mode_desc</source>
        <translation>Explora al instante el reproductor, las emisiones en directo y películas de código abierto (Creative Commons) sin introducir credenciales ni contratar ninguna suscripción.</translation>
    </message>
    <message>
        <source>live_demo_channels</source>
        <translation>Canales de demostración en directo</translation>
    </message>
    <message>
        <source>open_source_movies</source>
        <translation>Películas de código abierto</translation>
    </message>
    <message>
        <source>hls_high_quality</source>
        <translation>HLS de alta calidad</translation>
    </message>
    <message>
        <source>start_demo_now</source>
        <translation>Iniciar la demo ahora</translation>
    </message>
    <message>
        <source>start_demo</source>
        <translation>Iniciar demo</translation>
    </message>
    <message>
        <source>user_add_failed</source>
        <translation>No se pudo añadir el usuario</translation>
    </message>
    <message>
        <source>user_added</source>
        <translation>Usuario añadido correctamente</translation>
    </message>
    <message>
        <source>user_update_failed</source>
        <translation>No se pudo actualizar el usuario</translation>
    </message>
    <message>
        <source>user_updated</source>
        <translation>Usuario actualizado correctamente</translation>
    </message>
    <message>
        <source>user_delete_failed</source>
        <translation>No se pudo eliminar el usuario</translation>
    </message>
    <message>
        <source>user_deleted</source>
        <translation>Usuario eliminado correctamente</translation>
    </message>
    <message>
        <source>stream_format</source>
        <translation>Formato de emisión</translation>
    </message>
    <message>
        <source>confirm_delete</source>
        <translation>Confirmar eliminación</translation>
    </message>
    <message>
        <source>delete_user_confirmation</source>
        <translation>¿Seguro que quieres eliminar al usuario "@name"?</translation>
    </message>
    <message>
        <source>users_list</source>
        <translation>Lista de usuarios</translation>
    </message>
    <message>
        <source>playlist_name_hint</source>
        <translation>Nombre de la lista</translation>
    </message>
    <message>
        <source>server_url_hint</source>
        <translation>URL del servidor</translation>
    </message>
    <message>
        <source>username_hint</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>password_hint</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>login_button</source>
        <translation>INICIAR SESIÓN</translation>
    </message>
    <message>
        <source>switch_user</source>
        <translation>Cambiar de usuario</translation>
    </message>
    <message>
        <source>device_id_label</source>
        <translation>ID del dispositivo:</translation>
    </message>
    <message>
        <source>login_failed_or_expired</source>
        <translation>Error al iniciar sesión o suscripción caducada</translation>
    </message>
    <message>
        <source>edit_user</source>
        <translation>Editar usuario</translation>
    </message>
    <message>
        <source>add_source</source>
        <translation>Añadir fuente</translation>
    </message>
    <message>
        <source>m3u_url_hint</source>
        <translation>URL M3U</translation>
    </message>
    <message>
        <source>m3u_file_path</source>
        <translation>Ruta del archivo M3U</translation>
    </message>
    <message>
        <source>invalid_server_url</source>
        <translation>La URL del servidor debe empezar por http:// o https://</translation>
    </message>
    <message>
        <source>invalid_m3u_url</source>
        <translation>La URL M3U debe empezar por http:// o https://</translation>
    </message>
    <message>
        <source>user_saved_successfully</source>
        <translation>Usuario guardado correctamente</translation>
    </message>
    <message>
        <source>no_users</source>
        <translation>No hay usuarios</translation>
    </message>
    <message>
        <source>protected_account</source>
        <translation>Cuenta protegida</translation>
    </message>
    <message>
        <source>local_file</source>
        <translation>Archivo local</translation>
    </message>
    <message>
        <source>free_content</source>
        <translation>Contenido gratuito</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Ajustes de vídeo</translation>
    </message>
    <message>
        <source>Open Local File</source>
        <translation>Abrir archivo local</translation>
    </message>
    <message>
        <source>Open Network Stream</source>
        <translation>Abrir emisión de red</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Velocidad de reproducción</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>Pistas de audio</translation>
    </message>
    <message>
        <source>Video Tracks</source>
        <translation>Pistas de vídeo</translation>
    </message>
    <message>
        <source>Download Tips</source>
        <translation>Consejos de descarga</translation>
    </message>
    <message>
        <source>No subtitles found</source>
        <translation>No se encontraron subtítulos</translation>
    </message>
    <message>
        <source>Failed to search subtitles</source>
        <translation>No se pudieron buscar subtítulos</translation>
    </message>
    <message>
        <source>Search Subtitles</source>
        <translation>Buscar subtítulos</translation>
    </message>
    <message>
        <source>Movie or Episode name...</source>
        <translation>Nombre de la película o del episodio...</translation>
    </message>
    <message>
        <source>Search Online</source>
        <translation>Buscar en línea</translation>
    </message>
    <message>
        <source>Open Local Subtitle</source>
        <translation>Abrir subtítulo local</translation>
    </message>
    <message>
        <source>API Key Settings</source>
        <translation>Ajustes de la clave API</translation>
    </message>
    <message>
        <source>Disable Subtitles</source>
        <translation>Desactivar subtítulos</translation>
    </message>
    <message>
        <source>Enable Subtitles</source>
        <translation>Activar subtítulos</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <source>Sync Delay</source>
        <translation>Retardo de sincronización</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Color del texto</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation>Translúcido</translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation>Negro opaco</translation>
    </message>
    <message>
        <source>Enter Video URL</source>
        <translation>Introduce la URL del vídeo</translation>
    </message>
    <message>
        <source>Failed to pick video file</source>
        <translation>No se pudo seleccionar el archivo de vídeo</translation>
    </message>
    <message>
        <source>Failed to pick subtitle file</source>
        <translation>No se pudo seleccionar el archivo de subtítulos</translation>
    </message>
    <message>
        <source>The file picker could not open.</source>
        <translation>No se pudo abrir el selector de archivos.</translation>
    </message>
    <message>
        <source>The folder picker could not open.</source>
        <translation>No se pudo abrir el selector de carpetas.</translation>
    </message>
    <message>
        <source>Failed to play video from URL:</source>
        <translation>No se pudo reproducir el vídeo desde la URL:</translation>
    </message>
    <message>
        <source>Choose subtitles with high download count</source>
        <translation>Elige subtítulos con muchas descargas</translation>
    </message>
    <message>
        <source>If 404 error occurs, try another subtitle</source>
        <translation>Si aparece un error 404, prueba con otro subtítulo</translation>
    </message>
    <message>
        <source>Some files may be temporarily unavailable</source>
        <translation>Puede que algunos archivos no estén disponibles temporalmente</translation>
    </message>
    <message>
        <source>Add API key in settings for better results</source>
        <translation>Añade una clave API en los ajustes para obtener mejores resultados</translation>
    </message>
    <message>
        <source>Subtitle Settings</source>
        <translation>Ajustes de subtítulos</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Subtítulos</translation>
    </message>
    <message>
        <source>episode</source>
        <translation>Episodio</translation>
    </message>
    <message>
        <source>auto_play_next</source>
        <translation>Reproducir el siguiente automáticamente</translation>
    </message>
    <message>
        <source>play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>next_episode_countdown</source>
        <translation>Siguiente episodio en 5...4...3...2...1...</translation>
    </message>
    <message>
        <source>next_episode</source>
        <translation>Siguiente episodio</translation>
    </message>
    <message>
        <source>previous_episode</source>
        <translation>Episodio anterior</translation>
    </message>
    <message>
        <source>next_channel</source>
        <translation>Canal siguiente</translation>
    </message>
    <message>
        <source>previous_channel</source>
        <translation>Canal anterior</translation>
    </message>
    <message>
        <source>pip</source>
        <translation>Imagen en imagen</translation>
    </message>
    <message>
        <source>cast_to_tv</source>
        <translation>Enviar a la TV</translation>
    </message>
    <message>
        <source>reconnecting</source>
        <translation>Reconectando...</translation>
    </message>
    <message>
        <source>streaming</source>
        <translation>Emitiendo</translation>
    </message>
    <message>
        <source>search_results_for</source>
        <translation>Resultados de búsqueda para</translation>
    </message>
    <message>
        <source>size_label</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>hardware_decoding</source>
        <translation>Decodificación por hardware</translation>
    </message>
    <message>
        <source>subtitle_preview</source>
        <translation>Esta es una vista previa de los subtítulos</translation>
    </message>
    <message>
        <source>resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>clipboard_empty</source>
        <translation>El portapapeles está vacío</translation>
    </message>
    <message>
        <source>recovering_stream</source>
        <translation>Recuperando la emisión...</translation>
    </message>
    <message>
        <source>unsupported</source>
        <translation>No compatible</translation>
    </message>
    <message>
        <source>download_action</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>no_results_for</source>
        <translation>Sin resultados para</translation>
    </message>
    <message>
        <source>no_channels</source>
        <translation>No hay canales</translation>
    </message>
    <message>
        <source>no_categories</source>
        <translation>No hay categorías</translation>
    </message>
    <message>
        <source>live</source>
        <translation>EN DIRECTO</translation>
    </message>
    <message>
        <source>live_tv</source>
        <translation>TV EN DIRECTO</translation>
    </message>
    <message>
        <source>rating</source>
        <translation>Valoración</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>seasons</source>
        <translation>Temporadas</translation>
    </message>
    <message>
        <source>episodes</source>
        <translation>Episodios</translation>
    </message>
    <message>
        <source>watchlist</source>
        <translation>Mi lista</translation>
    </message>
    <message>
        <source>no_content_available</source>
        <translation>No hay contenido disponible</translation>
    </message>
    <message>
        <source>season</source>
        <translation>Temporada</translation>
    </message>
    <message>
        <source>similar_content</source>
        <translation>Contenido similar</translation>
    </message>
    <message>
        <source>no_description_available</source>
        <translation>No hay descripción disponible</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Películas</translation>
    </message>
    <message>
        <source>episode_no</source>
        <translation>Episodio n.º</translation>
    </message>
    <message>
        <source>movies</source>
        <translation>PELÍCULAS</translation>
    </message>
    <message>
        <source>series</source>
        <translation>SERIES</translation>
    </message>
    <message>
        <source>silent_preview</source>
        <translation>Silenciado</translation>
    </message>
    <message>
        <source>no_recently_watched</source>
        <translation>No hay elementos vistos recientemente</translation>
    </message>
    <message>
        <source>seasons_and_episodes</source>
        <translation>Temporadas y episodios</translation>
    </message>
    <message>
        <source>remove_watchlist</source>
        <translation>Quitar de mi lista</translation>
    </message>
    <message>
        <source>Search categories...</source>
        <translation>Buscar categorías...</translation>
    </message>
    <message>
        <source>No categories</source>
        <translation>Sin categorías</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Hide/Show Sidebar</source>
        <translation>Ocultar/Mostrar barra lateral</translation>
    </message>
    <message>
        <source>Search movies &amp; series...</source>
        <translation>Buscar películas y series...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>No se encontraron resultados</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>Introduce el PIN</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtros</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Calificación</translation>
    </message>
    <message>
        <source>top_navigation_bar</source>
        <translation>Barra de navegación superior</translation>
    </message>
    <message>
        <source>smart_preview_resume</source>
        <translation>Reanudación inteligente desde la vista previa</translation>
    </message>
    <message>
        <source>parental_control</source>
        <translation>Control parental</translation>
    </message>
    <message>
        <source>home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>hide_categories</source>
        <translation>Ocultar categorías</translation>
    </message>
    <message>
        <source>continue_watching</source>
        <translation>Seguir viendo</translation>
    </message>
    <message>
        <source>locked_categories</source>
        <translation>Categorías bloqueadas</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>radio</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>recommendations</source>
        <translation>Recomendaciones</translation>
    </message>
    <message>
        <source>External Video</source>
        <translation>Vídeo externo</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparente</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>attach_image</source>
        <translation>Adjuntar imagen</translation>
    </message>
    <message>
        <source>send_feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Ajustes generales</translation>
    </message>
    <message>
        <source>Configure playback and app behaviors</source>
        <translation>Configura la reproducción y el comportamiento de la aplicación</translation>
    </message>
    <message>
        <source>UI Scale (Resolution)</source>
        <translation>Escala de la interfaz (resolución)</translation>
    </message>
    <message>
        <source>60% (Very Small)</source>
        <translation>60% (muy pequeña)</translation>
    </message>
    <message>
        <source>80% (Small)</source>
        <translation>80% (pequeña)</translation>
    </message>
    <message>
        <source>100% (Default)</source>
        <translation>100% (predeterminada)</translation>
    </message>
    <message>
        <source>120% (Large)</source>
        <translation>120% (grande)</translation>
    </message>
    <message>
        <source>150% (Very Large)</source>
        <translation>150% (muy grande)</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>Formato de emisión</translation>
    </message>
    <message>
        <source>Toggle Continue Watching</source>
        <translation>Mostrar «Seguir viendo»</translation>
    </message>
    <message>
        <source>Show continue watching section</source>
        <translation>Muestra la sección «Seguir viendo»</translation>
    </message>
    <message>
        <source>toggle_recommendations</source>
        <translation>Mostrar recomendaciones</translation>
    </message>
    <message>
        <source>Hardware Decoding</source>
        <translation>Decodificación por hardware</translation>
    </message>
    <message>
        <source>Enable hardware acceleration</source>
        <translation>Activa la aceleración por hardware</translation>
    </message>
    <message>
        <source>Auto-play Next</source>
        <translation>Reproducir el siguiente automáticamente</translation>
    </message>
    <message>
        <source>Automatically play next episode</source>
        <translation>Reproduce automáticamente el siguiente episodio</translation>
    </message>
    <message>
        <source>EPG Time Shift</source>
        <translation>Desfase horario de la EPG</translation>
    </message>
    <message>
        <source>Shift EPG time (Hours)</source>
        <translation>Desplaza la hora de la EPG (horas)</translation>
    </message>
    <message>
        <source>Advanced TMDB Filters</source>
        <translation>Filtros avanzados de TMDB</translation>
    </message>
    <message>
        <source>Enable local DB for advanced category filtering</source>
        <translation>Activa la base de datos local para el filtrado avanzado de categorías</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Ajustes de idioma</translation>
    </message>
    <message>
        <source>Choose your preferred language</source>
        <translation>Elige tu idioma preferido</translation>
    </message>
    <message>
        <source>Adjust subtitle appearance</source>
        <translation>Ajusta el aspecto de los subtítulos</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Content Filtering</source>
        <translation>Filtrado de contenido</translation>
    </message>
    <message>
        <source>Filter channels and media by keywords</source>
        <translation>Filtra canales y contenidos por palabras clave</translation>
    </message>
    <message>
        <source>Hide Categories</source>
        <translation>Ocultar categorías</translation>
    </message>
    <message>
        <source>Select categories to hide</source>
        <translation>Selecciona las categorías que quieres ocultar</translation>
    </message>
    <message>
        <source>Hide All</source>
        <translation>Ocultar todo</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Mostrar todo</translation>
    </message>
    <message>
        <source>Lock All</source>
        <translation>Bloquear todo</translation>
    </message>
    <message>
        <source>Unlock All</source>
        <translation>Desbloquear todo</translation>
    </message>
    <message>
        <source>Parental Control</source>
        <translation>Control parental</translation>
    </message>
    <message>
        <source>Configure PIN and lock categories</source>
        <translation>Configura el PIN y bloquea categorías</translation>
    </message>
    <message>
        <source>PIN Protection</source>
        <translation>Protección con PIN</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Cambiar PIN</translation>
    </message>
    <message>
        <source>Locked Categories</source>
        <translation>Categorías bloqueadas</translation>
    </message>
    <message>
        <source>Enter New PIN</source>
        <translation>Introduce el nuevo PIN</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Sin configurar</translation>
    </message>
    <message>
        <source>Storage &amp; Cache</source>
        <translation>Almacenamiento y caché</translation>
    </message>
    <message>
        <source>Manage application storage</source>
        <translation>Gestiona el almacenamiento de la aplicación</translation>
    </message>
    <message>
        <source>Clear Live TV Cache</source>
        <translation>Borrar caché de TV en directo</translation>
    </message>
    <message>
        <source>Optimize live channels speed</source>
        <translation>Acelera la carga de los canales en directo</translation>
    </message>
    <message>
        <source>Clear Movies Cache</source>
        <translation>Borrar caché de películas</translation>
    </message>
    <message>
        <source>Optimize VOD speed</source>
        <translation>Acelera la carga del VOD</translation>
    </message>
    <message>
        <source>Clear Series Cache</source>
        <translation>Borrar caché de series</translation>
    </message>
    <message>
        <source>Optimize series speed</source>
        <translation>Acelera la carga de las series</translation>
    </message>
    <message>
        <source>Clear Watch Lists</source>
        <translation>Borrar listas de visualización</translation>
    </message>
    <message>
        <source>Reset history</source>
        <translation>Restablece el historial</translation>
    </message>
    <message>
        <source>Account Information</source>
        <translation>Información de la cuenta</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>Datos de la cuenta</translation>
    </message>
    <message>
        <source>Your subscription details</source>
        <translation>Detalles de tu suscripción</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>Fecha de caducidad</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Ilimitado</translation>
    </message>
    <message>
        <source>Remaining Days</source>
        <translation>Días restantes</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>OS</source>
        <translation>SO</translation>
    </message>
    <message>
        <source>Cores</source>
        <translation>Núcleos</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Low Memory Mode</source>
        <translation>Modo de poca memoria</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>TMDB API</source>
        <translation>API de TMDB</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Clear session and return to login</source>
        <translation>Cierra la sesión y vuelve al inicio de sesión</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV en directo</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Content Filter</source>
        <translation>Filtro de contenido</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Grabaciones</translation>
    </message>
    <message>
        <source>Select storage path for Live TV recordings</source>
        <translation>Elige dónde guardar las grabaciones de TV en directo</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>Recording Path</source>
        <translation>Carpeta de grabación</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Sin seleccionar</translation>
    </message>
    <message>
        <source>This is a subtitle preview</source>
        <translation>Esta es una vista previa de los subtítulos</translation>
    </message>
    <message>
        <source>No categories found</source>
        <translation>No se encontraron categorías</translation>
    </message>
    <message>
        <source>top_navigation_bar_desc</source>
        <translation>Se muestra deslizando hacia abajo, pasando el puntero por el borde superior o con la tecla ARRIBA del mando. Se oculta automáticamente tras unos segundos.</translation>
    </message>
    <message>
        <source>smart_preview_resume_desc</source>
        <translation>Reanuda la reproducción a pantalla completa en la posición exacta alcanzada en la vista previa del episodio</translation>
    </message>
    <message>
        <source>updating_categories</source>
        <translation>Actualizando...</translation>
    </message>
    <message>
        <source>categories_updated</source>
        <translation>Categorías actualizadas correctamente</translation>
    </message>
    <message>
        <source>no_recommendations</source>
        <translation>No hay recomendaciones disponibles</translation>
    </message>
    <message>
        <source>expiry_label</source>
        <translation>Caducidad:</translation>
    </message>
    <message>
        <source>remaining_days_label</source>
        <translation>Días restantes:</translation>
    </message>
    <message>
        <source>epg_time_shift</source>
        <translation>Desfase horario de la EPG</translation>
    </message>
    <message>
        <source>tmdb_attribution</source>
        <translation>Este producto utiliza la API de TMDB, pero no está respaldado ni certificado por TMDB.</translation>
    </message>
    <message>
        <source>recording_space_warning</source>
        <translation>Asegúrate de tener suficiente espacio de almacenamiento antes de grabar.</translation>
    </message>
    <message>
        <source>show_recommendations_desc</source>
        <translation>Muestra la sección de recomendaciones en el panel principal</translation>
    </message>
    <message>
        <source>enter_keywords_comma_separated</source>
        <translation>Introduce palabras clave separadas por comas (p. ej., noticias, adultos, prueba)</translation>
    </message>
    <message>
        <source>filter_keywords_hint</source>
        <translation>noticias, deportes, ...</translation>
    </message>
    <message>
        <source>scan_qr_to_copy_device_id</source>
        <translation>Escanea el código QR con la cámara del móvil para copiar el ID del dispositivo</translation>
    </message>
    <message>
        <source>device_id_copied</source>
        <translation>ID del dispositivo copiado al portapapeles</translation>
    </message>
    <message>
        <source>downloads</source>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>recording_path</source>
        <translation>Carpeta de grabación</translation>
    </message>
    <message>
        <source>add_schedule</source>
        <translation>Programar</translation>
    </message>
    <message>
        <source>Add Scheduled Recording</source>
        <translation>Programar una grabación</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Seleccionar categoría</translation>
    </message>
    <message>
        <source>Select Channel</source>
        <translation>Seleccionar canal</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Hora de inicio</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Hora de fin</translation>
    </message>
    <message>
        <source>Pick Time</source>
        <translation>Elegir hora</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Seleccionar...</translation>
    </message>
    <message>
        <source>Please select a channel</source>
        <translation>Selecciona un canal</translation>
    </message>
    <message>
        <source>Please select start and end times</source>
        <translation>Selecciona la hora de inicio y la de fin</translation>
    </message>
    <message>
        <source>End time must be after start time</source>
        <translation>La hora de fin debe ser posterior a la de inicio</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>Eliminar programación</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this scheduled recording?</source>
        <translation>¿Seguro que quieres eliminar esta grabación programada?</translation>
    </message>
    <message>
        <source>android_bg_record_warning</source>
        <translation>Nota para usuarios de Android: el sistema puede pausar la grabación en segundo plano para ahorrar batería si la aplicación se cierra por completo. Para garantizar el resultado, mantén la aplicación abierta.</translation>
    </message>
    <message>
        <source>casting_to</source>
        <translation>Enviando a</translation>
    </message>
    <message>
        <source>rescan</source>
        <translation>Volver a buscar</translation>
    </message>
    <message>
        <source>searching_devices</source>
        <translation>Buscando televisores en la red Wi-Fi...</translation>
    </message>
    <message>
        <source>no_cast_devices</source>
        <translation>No se encontraron televisores. Asegúrate de que la TV y el teléfono estén en la misma red Wi-Fi.</translation>
    </message>
    <message>
        <source>disconnect_cast</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>resume_locally</source>
        <translation>Continuar en el teléfono</translation>
    </message>
    <message>
        <source>ai_assistant</source>
        <translation>Asistente de IA</translation>
    </message>
    <message>
        <source>ai_settings</source>
        <translation>Ajustes de IA</translation>
    </message>
    <message>
        <source>ai_key_missing</source>
        <translation>Configura tu clave API de Gemini en los ajustes de IA.</translation>
    </message>
    <message>
        <source>ai_connection_error</source>
        <translation>Error al conectar con el servicio de IA.</translation>
    </message>
    <message>
        <source>ai_connection_failed</source>
        <translation>No se pudo contactar con el servicio de IA.</translation>
    </message>
    <message>
        <source>ai_family_check</source>
        <translation>Control de seguridad familiar</translation>
    </message>
    <message>
        <source>ai_chat_hint</source>
        <translation>Pregunta sobre películas o sobre cómo usar la aplicación...</translation>
    </message>
    <message>
        <source>ai_save_key</source>
        <translation>Guardar clave</translation>
    </message>
    <message>
        <source>ai_clear_key</source>
        <translation>Borrar clave</translation>
    </message>
    <message>
        <source>ai_key_hint</source>
        <translation>Introduce tu clave API de Gemini</translation>
    </message>
    <message>
        <source>ai_clear_cache</source>
        <translation>Borrar caché de IA</translation>
    </message>
    <message>
        <source>ai_cache_cleared</source>
        <translation>Caché de IA borrada</translation>
    </message>
    <message>
        <source>ai_key_saved</source>
        <translation>Clave API guardada</translation>
    </message>
    <message>
        <source>ai_key_cleared</source>
        <translation>Clave API borrada</translation>
    </message>
    <message>
        <source>ai_settings_desc</source>
        <translation>Configura el asistente de IA para recomendaciones de películas y controles de seguridad familiar.</translation>
    </message>
    <message>
        <source>ai_not_suitable</source>
        <translation>No apto para toda la familia</translation>
    </message>
    <message>
        <source>ai_suitable</source>
        <translation>Apto para toda la familia</translation>
    </message>
    <message>
        <source>ai_needs_guidance</source>
        <translation>Se recomienda supervisión parental</translation>
    </message>
    <message>
        <source>ai_safety_error</source>
        <translation>Error en el control de seguridad</translation>
    </message>
    <message>
        <source>ai_response_blocked</source>
        <translation>El modelo de IA bloqueó la respuesta o devolvió un resultado vacío. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>ai_suggest_1</source>
        <translation>Recomiéndame las 3 mejores películas de acción de los últimos dos años.</translation>
    </message>
    <message>
        <source>ai_suggest_2</source>
        <translation>¿Cuáles son las series de misterio y drama mejor valoradas?</translation>
    </message>
    <message>
        <source>ai_suggest_3</source>
        <translation>Quiero sugerencias de comedias familiares divertidas.</translation>
    </message>
    <message>
        <source>ai_suggest_4</source>
        <translation>Recomiéndame 3 series de ciencia ficción que merezcan la pena.</translation>
    </message>
    <message>
        <source>ai_suggest_5</source>
        <translation>¿Cuáles son las mejores películas de terror psicológico?</translation>
    </message>
    <message>
        <source>ai_suggest_6</source>
        <translation>Dame una lista de las mejores películas románticas clásicas.</translation>
    </message>
    <message>
        <source>ai_save_settings</source>
        <translation>Guardar ajustes</translation>
    </message>
    <message>
        <source>ai_test_connection</source>
        <translation>Probar conexión</translation>
    </message>
    <message>
        <source>ai_clear_settings</source>
        <translation>Borrar ajustes</translation>
    </message>
    <message>
        <source>ai_select_provider</source>
        <translation>Seleccionar proveedor</translation>
    </message>
    <message>
        <source>ai_api_key</source>
        <translation>Clave API</translation>
    </message>
    <message>
        <source>ai_selected_model</source>
        <translation>Modelo seleccionado</translation>
    </message>
    <message>
        <source>ai_get_free_key</source>
        <translation>Consigue una clave gratuita en</translation>
    </message>
    <message>
        <source>radio_stations</source>
        <translation>Emisoras de radio</translation>
    </message>
    <message>
        <source>search_radio_station</source>
        <translation>Buscar emisora de radio</translation>
    </message>
    <message>
        <source>remove_station</source>
        <translation>Quitar emisora</translation>
    </message>
    <message>
        <source>update_available</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>update_new_version</source>
        <translation>¡Hay una nueva versión disponible!</translation>
    </message>
    <message>
        <source>update_latest_version</source>
        <translation>Última versión:</translation>
    </message>
    <message>
        <source>update_release_notes</source>
        <translation>Notas de la versión:</translation>
    </message>
    <message>
        <source>update_later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>update_now</source>
        <translation>Actualizar ahora</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Sync Live</source>
        <translation>Sincronizar en directo</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Exit Fullscreen</source>
        <translation>Salir de pantalla completa</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Relación de aspecto</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Siguiente: %1</translation>
    </message>
    <message>
        <source>next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>please_enter_name</source>
        <translation>Introduce un nombre</translation>
    </message>
    <message>
        <source>enter_pin_for_zelto_connect</source>
        <translation>Introduce el PIN de Zelto Connect</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Please enter an API Key</source>
        <translation>Introduce una clave de API</translation>
    </message>
    <message>
        <source>Please enter an API Key first</source>
        <translation>Introduce primero una clave de API</translation>
    </message>
    <message>
        <source>Testing connection...</source>
        <translation>Probando la conexión...</translation>
    </message>
    <message>
        <source>Response from </source>
        <translation>Respuesta de </translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>Clave de API</translation>
    </message>
    <message>
        <source>Selected Model</source>
        <translation>Modelo seleccionado</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>URL base</translation>
    </message>
    <message>
        <source>Connection Successful</source>
        <translation>Conexión correcta</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>Violence &amp; Gore: </source>
        <translation>Violencia y sangre: </translation>
    </message>
    <message>
        <source>Nudity &amp; Sexual Content: </source>
        <translation>Desnudos y contenido sexual: </translation>
    </message>
    <message>
        <source>Profanity &amp; Language: </source>
        <translation>Lenguaje soez: </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>Select Voice Language</source>
        <translation>Seleccionar idioma de voz</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>no disponible</translation>
    </message>
    <message>
        <source>Change Voice Language</source>
        <translation>Cambiar idioma de voz</translation>
    </message>
    <message>
        <source>Speech recognition not available on this device</source>
        <translation>El reconocimiento de voz no está disponible en este dispositivo</translation>
    </message>
    <message>
        <source>next_episode_in_seconds</source>
        <translation>Empieza en @seconds s</translation>
    </message>
    <message>
        <source>next_episode_starting</source>
        <translation>Iniciando…</translation>
    </message>
    <message>
        <source>favorite_added</source>
        <translation>@name: añadido a favoritos ⭐</translation>
    </message>
    <message>
        <source>favorite_removed</source>
        <translation>@name: eliminado de favoritos</translation>
    </message>
    <message>
        <source>feedback_heading</source>
        <translation>Tu opinión nos ayuda a mejorar la aplicación</translation>
    </message>
    <message>
        <source>feedback_name_label</source>
        <translation>Nombre (opcional)</translation>
    </message>
    <message>
        <source>feedback_email_label</source>
        <translation>Correo electrónico (opcional)</translation>
    </message>
    <message>
        <source>feedback_message_label</source>
        <translation>Mensaje (obligatorio)</translation>
    </message>
    <message>
        <source>feedback_remove_image</source>
        <translation>Quitar la imagen</translation>
    </message>
    <message>
        <source>feedback_message_required</source>
        <translation>Escribe tu mensaje antes de enviarlo</translation>
    </message>
    <message>
        <source>feedback_image_size</source>
        <translation>Tamaño de la imagen:</translation>
    </message>
    <message>
        <source>feedback_image_too_large</source>
        <translation>La imagen supera 5 MB. Elige una más pequeña.</translation>
    </message>
    <message>
        <source>feedback_image_unreadable</source>
        <translation>No se pudo abrir la imagen. Elige otra.</translation>
    </message>
    <message>
        <source>feedback_sent</source>
        <translation>Tu mensaje se ha enviado. ¡Gracias por tu opinión!</translation>
    </message>
    <message>
        <source>feedback_send_failed</source>
        <translation>No se pudo enviar tu mensaje. Comprueba tu conexión a Internet e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>ai_clipboard_empty</source>
        <translation>El portapapeles no tiene texto ni imagen</translation>
    </message>
    <message>
        <source>ai_clear_chat</source>
        <translation>Borrar el chat</translation>
    </message>
    <message>
        <source>ai_copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>ai_paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>ai_paste_tip</source>
        <translation>Pegar texto o una imagen</translation>
    </message>
    <message>
        <source>ai_attach_image</source>
        <translation>Adjuntar imagen</translation>
    </message>
    <message>
        <source>ai_suggested_questions</source>
        <translation>Preguntas sugeridas</translation>
    </message>
    <message>
        <source>ai_confirm_clear</source>
        <translation>Confirmar borrado</translation>
    </message>
    <message>
        <source>ai_confirm_clear_question</source>
        <translation>¿Seguro que quieres borrar todas las conversaciones?</translation>
    </message>
    <message>
        <source>ai_why_own_key</source>
        <translation>¿Por qué necesito mi propia clave API?</translation>
    </message>
    <message>
        <source>ai_why_own_key_answer</source>
        <translation>La clave gratuita integrada la comparten todos los usuarios y el asistente puede dejar de funcionar cuando la aplicación alcanza su límite de solicitudes.
Con tu propia clave el asistente funciona sin interrupciones. Puedes elegir entre varios proveedores gratuitos.</translation>
    </message>
    <message>
        <source>ai_local_server_note</source>
        <translation>Nota: si el servidor está en otro dispositivo de la red (o te conectas desde un teléfono), sustituye localhost por la dirección IP de ese dispositivo.</translation>
    </message>
    <message>
        <source>ai_error_timeout</source>
        <translation>El servidor de IA no respondió en 45 segundos. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>ai_quota_title</source>
        <translation>Cuota gratuita alcanzada</translation>
    </message>
    <message>
        <source>ai_quota_message</source>
        <translation>El servicio gratuito alcanzó su límite y el servicio de respaldo tomó el relevo. Añade tu propia clave en los ajustes para evitar interrupciones.</translation>
    </message>
    <message>
        <source>ai_chat_error</source>
        <translation>Lo sentimos, se produjo un error al procesar tu solicitud.

**Detalles técnicos:**</translation>
    </message>
    <message>
        <source>ai_model_too_large</source>
        <translation>El modelo local elegido es demasiado grande: usó toda la memoria del dispositivo (RAM/VRAM) y se detuvo. Elige un modelo más pequeño (como 8B o 7B) en los ajustes.</translation>
    </message>
    <message>
        <source>ai_error_slow_server</source>
        <translation>El servidor de IA tardó más de lo habitual. Inténtalo de nuevo o añade una clave gratuita de Gemini en los ajustes para conectarte directamente.</translation>
    </message>
    <message>
        <source>ai_error_firewall</source>
        <translation>Un cortafuegos de la red bloqueó la conexión (código de error @code).</translation>
    </message>
    <message>
        <source>ai_error_proxy_busy</source>
        <translation>El servidor intermedio está saturado o lento (código de error @code). Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>ai_error_provider_busy</source>
        <translation>El proveedor de IA está muy saturado. Inténtalo de nuevo en un momento.</translation>
    </message>
    <message>
        <source>ai_error_details</source>
        <translation>Detalles:</translation>
    </message>
    <message>
        <source>ai_error_model_unavailable</source>
        <translation>El servicio no está disponible. Comprueba el nombre del modelo en los ajustes.</translation>
    </message>
    <message>
        <source>ai_error_status</source>
        <translation>Falló la conexión con la IA (código de error @code).</translation>
    </message>
    <message>
        <source>microphone_permission_required</source>
        <translation>Se necesita permiso del micrófono para la búsqueda por voz</translation>
    </message>
    <message>
        <source>no_playlist_added</source>
        <translation>No hay ninguna lista. Añade tus contenidos desde el sitio web.</translation>
    </message>
    <message>
        <source>logout_and_exit_question</source>
        <translation>¿Seguro que quieres cerrar sesión y salir de la aplicación?</translation>
    </message>
    <message>
        <source>channels_load_failed</source>
        <translation>No se pudieron cargar los canales</translation>
    </message>
    <message>
        <source>retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>display_mode_fill</source>
        <translation>Llenar la pantalla</translation>
    </message>
    <message>
        <source>display_mode_natural</source>
        <translation>16:9 (natural)</translation>
    </message>
    <message>
        <source>display_mode</source>
        <translation>Modo de visualización</translation>
    </message>
    <message>
        <source>playlist_decryption_failed</source>
        <translation>No se pudieron descifrar los datos de la lista</translation>
    </message>
    <message>
        <source>login_unreachable</source>
        <translation>No se pudo contactar con el servidor. Comprueba la URL del servidor y tu conexión a Internet.</translation>
    </message>
    <message>
        <source>login_refused</source>
        <translation>Datos de acceso incorrectos (usuario o contraseña).</translation>
    </message>
    <message>
        <source>login_failed_try_again</source>
        <translation>No se pudo iniciar sesión. Comprueba los datos e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>profile_update_failed</source>
        <translation>No se pudieron actualizar los datos de la cuenta. Comprueba tu conexión a Internet.</translation>
    </message>
    <message>
        <source>activate_user_failed</source>
        <translation>No se pudo activar el usuario:</translation>
    </message>
    <message>
        <source>add_new_user</source>
        <translation>Añadir usuario</translation>
    </message>
    <message>
        <source>invalid_url_title</source>
        <translation>URL no válida</translation>
    </message>
    <message>
        <source>check_server_url</source>
        <translation>Comprueba y edita la URL del servidor</translation>
    </message>
    <message>
        <source>no_url</source>
        <translation>Sin URL</translation>
    </message>
    <message>
        <source>choose_file</source>
        <translation>Elegir archivo</translation>
    </message>
    <message>
        <source>radio_stations_unreachable</source>
        <translation>No se pudieron cargar las emisoras. Comprueba tu conexión a Internet y elige Reintentar.</translation>
    </message>
    <message>
        <source>radio_search_unreachable</source>
        <translation>La búsqueda no pudo llegar al directorio de emisoras. Comprueba tu conexión a Internet y elige Reintentar.</translation>
    </message>
    <message>
        <source>cast_no_network</source>
        <translation>No hay ninguna red disponible para buscar televisores. Conecta este dispositivo a la red de casa (Wi-Fi o cable) y elige Volver a buscar.</translation>
    </message>
    <message>
        <source>provider_code_network_error</source>
        <translation>No se pudo contactar con el servicio del proveedor. Comprueba tu conexión a Internet e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>voice_language_not_spoken</source>
        <translation>La entrada por voz no está disponible en este idioma en este dispositivo. Entiende: @languages.</translation>
    </message>
    <message>
        <source>voice_languages_spoken</source>
        <translation>La entrada por voz entiende: @languages</translation>
    </message>
    <message>
        <source>sync_no_devices_found</source>
        <translation>No se encontró ningún dispositivo. En el otro dispositivo abre Zelto Connect en la misma red, o escribe abajo su dirección IP y su PIN.</translation>
    </message>
    <message>
        <source>16:9 Natural</source>
        <translation>16:9 natural</translation>
    </message>
    <message>
        <source>All Channels</source>
        <translation>Todos los canales</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Back to Categories</source>
        <translation>Volver a las categorías</translation>
    </message>
    <message>
        <source>Back to Dashboard</source>
        <translation>Volver al panel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Enter PIN Code</source>
        <translation>Introduce el código PIN</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Fill Screen</source>
        <translation>Llenar pantalla</translation>
    </message>
    <message>
        <source>Live Channels</source>
        <translation>Canales en directo</translation>
    </message>
    <message>
        <source>No channels</source>
        <translation>No hay canales</translation>
    </message>
    <message>
        <source>No results for</source>
        <translation>Sin resultados para</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Recently Watched</source>
        <translation>Vistos recientemente</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Reconectando...</translation>
    </message>
    <message>
        <source>Search channels...</source>
        <translation>Buscar canales...</translation>
    </message>
    <message>
        <source>Select a channel to play</source>
        <translation>Elige un canal para reproducir</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Transmitiendo</translation>
    </message>
    <message>
        <source>section_unavailable</source>
        <translation>Esta sección no pudo iniciarse. Reinicia el reproductor para intentarlo de nuevo.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr" sourcelanguage="en">
<context>
    <name>Zelto</name>
    <message>
        <source>Search Results</source>
        <translation>Arama Sonuçları</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Ara</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Dil</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Cihaz Kimliği</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopyalandı</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>username</source>
        <translation>Kullanıcı adı</translation>
    </message>
    <message>
        <source>device_id</source>
        <translation>Cihaz Kimliği</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>Düzenle</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>search</source>
        <translation>Ara</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>clear_all</source>
        <translation>Tümünü Temizle</translation>
    </message>
    <message>
        <source>deselect_all</source>
        <translation>Tüm Seçimleri Kaldır</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Yükleniyor</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>Yeniden Yükle</translation>
    </message>
    <message>
        <source>users</source>
        <translation>Kullanıcılar</translation>
    </message>
    <message>
        <source>select_all</source>
        <translation>Tümünü Seç</translation>
    </message>
    <message>
        <source>searching</source>
        <translation>Aranıyor...</translation>
    </message>
    <message>
        <source>success</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>update</source>
        <translation>Güncelle</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>coming_soon</source>
        <translation>Çok Yakında</translation>
    </message>
    <message>
        <source>legal_disclaimer_title</source>
        <translation>Yasal Uyarı</translation>
    </message>
    <message>
        <source>legal_disclaimer_content</source>
        <translation>Zelto Player yalnızca bir medya oynatıcı uygulamasıdır:
• Herhangi bir medya içeriği barındırmaz, sağlamaz veya dağıtmaz.
• Kullanıcılar kendi içeriklerini yasal yollarla sağlamalıdır.
• Zelto Player'ın hiçbir üçüncü taraf sağlayıcıyla bağlantısı yoktur.
• Erişilen içeriğin sorumluluğu tamamen kullanıcılara aittir.</translation>
    </message>
    <message>
        <source>i_agree</source>
        <translation>Kabul Ediyorum</translation>
    </message>
    <message>
        <source>splash_disclaimer_bottom</source>
        <translation>Zelto Player yalnızca bir medya oynatıcıdır ve hiçbir içerik sağlamaz.</translation>
    </message>
    <message>
        <source>demo_mode</source>
        <translation>Demo Modu</translation>
    </message>
    <message>
        <source>demo_mode_title</source>
        <translation>Anında Demo Modu</translation>
    </message>
    <message>
        <source>demo_mode_desc</source>
        <translation>Oynatıcıyı, canlı yayınları ve açık kaynaklı filmleri (Creative Commons) hiçbir giriş bilgisi veya abonelik gerekmeden hemen keşfedin.</translation>
    </message>
    <message>
        <source>live_demo_channels</source>
        <translation>Canlı Demo Kanalları</translation>
    </message>
    <message>
        <source>open_source_movies</source>
        <translation>Açık Kaynaklı Filmler</translation>
    </message>
    <message>
        <source>hls_high_quality</source>
        <translation>Yüksek Kaliteli HLS</translation>
    </message>
    <message>
        <source>start_demo_now</source>
        <translation>Demoyu Şimdi Başlat</translation>
    </message>
    <message>
        <source>start_demo</source>
        <translation>Demoyu Başlat</translation>
    </message>
    <message>
        <source>user_add_failed</source>
        <translation>Kullanıcı eklenemedi</translation>
    </message>
    <message>
        <source>user_added</source>
        <translation>Kullanıcı başarıyla eklendi</translation>
    </message>
    <message>
        <source>user_update_failed</source>
        <translation>Kullanıcı güncellenemedi</translation>
    </message>
    <message>
        <source>user_updated</source>
        <translation>Kullanıcı başarıyla güncellendi</translation>
    </message>
    <message>
        <source>user_delete_failed</source>
        <translation>Kullanıcı silinemedi</translation>
    </message>
    <message>
        <source>user_deleted</source>
        <translation>Kullanıcı başarıyla silindi</translation>
    </message>
    <message>
        <source>stream_format</source>
        <translation>Yayın Biçimi</translation>
    </message>
    <message>
        <source>confirm_delete</source>
        <translation>Silmeyi Onayla</translation>
    </message>
    <message>
        <source>delete_user_confirmation</source>
        <translation>"@name" kullanıcısını silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>users_list</source>
        <translation>Kullanıcı Listesi</translation>
    </message>
    <message>
        <source>playlist_name_hint</source>
        <translation>Oynatma Listesi Adı</translation>
    </message>
    <message>
        <source>server_url_hint</source>
        <translation>Sunucu URL'si</translation>
    </message>
    <message>
        <source>username_hint</source>
        <translation>Kullanıcı adı</translation>
    </message>
    <message>
        <source>password_hint</source>
        <translation>Şifre</translation>
    </message>
    <message>
        <source>login_button</source>
        <translation>GİRİŞ YAP</translation>
    </message>
    <message>
        <source>switch_user</source>
        <translation>Kullanıcı Değiştir</translation>
    </message>
    <message>
        <source>device_id_label</source>
        <translation>Cihaz Kimliği:</translation>
    </message>
    <message>
        <source>login_failed_or_expired</source>
        <translation>Giriş başarısız oldu veya aboneliğin süresi doldu</translation>
    </message>
    <message>
        <source>edit_user</source>
        <translation>Kullanıcıyı Düzenle</translation>
    </message>
    <message>
        <source>add_source</source>
        <translation>Kaynak Ekle</translation>
    </message>
    <message>
        <source>m3u_url_hint</source>
        <translation>M3U URL'si</translation>
    </message>
    <message>
        <source>m3u_file_path</source>
        <translation>M3U Dosya Yolu</translation>
    </message>
    <message>
        <source>invalid_server_url</source>
        <translation>Sunucu URL'si http:// veya https:// ile başlamalıdır</translation>
    </message>
    <message>
        <source>invalid_m3u_url</source>
        <translation>M3U URL'si http:// veya https:// ile başlamalıdır</translation>
    </message>
    <message>
        <source>user_saved_successfully</source>
        <translation>Kullanıcı başarıyla kaydedildi</translation>
    </message>
    <message>
        <source>no_users</source>
        <translation>Kullanıcı Yok</translation>
    </message>
    <message>
        <source>protected_account</source>
        <translation>Korumalı Hesap</translation>
    </message>
    <message>
        <source>local_file</source>
        <translation>Yerel Dosya</translation>
    </message>
    <message>
        <source>free_content</source>
        <translation>Ücretsiz İçerik</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Video Ayarları</translation>
    </message>
    <message>
        <source>Open Local File</source>
        <translation>Yerel Dosya Aç</translation>
    </message>
    <message>
        <source>Open Network Stream</source>
        <translation>Ağ Yayını Aç</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Oynatma Hızı</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>Ses Parçaları</translation>
    </message>
    <message>
        <source>Video Tracks</source>
        <translation>Video Parçaları</translation>
    </message>
    <message>
        <source>Download Tips</source>
        <translation>İndirme İpuçları</translation>
    </message>
    <message>
        <source>No subtitles found</source>
        <translation>Altyazı bulunamadı</translation>
    </message>
    <message>
        <source>Failed to search subtitles</source>
        <translation>Altyazı araması başarısız oldu</translation>
    </message>
    <message>
        <source>Search Subtitles</source>
        <translation>Altyazı Ara</translation>
    </message>
    <message>
        <source>Movie or Episode name...</source>
        <translation>Film veya bölüm adı...</translation>
    </message>
    <message>
        <source>Search Online</source>
        <translation>Çevrimiçi Ara</translation>
    </message>
    <message>
        <source>Open Local Subtitle</source>
        <translation>Yerel Altyazı Aç</translation>
    </message>
    <message>
        <source>API Key Settings</source>
        <translation>API Anahtarı Ayarları</translation>
    </message>
    <message>
        <source>Disable Subtitles</source>
        <translation>Altyazıları Kapat</translation>
    </message>
    <message>
        <source>Enable Subtitles</source>
        <translation>Altyazıları Aç</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Yazı Boyutu</translation>
    </message>
    <message>
        <source>Sync Delay</source>
        <translation>Senkronizasyon Gecikmesi</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Metin Rengi</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Beyaz</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Sarı</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Camgöbeği</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Yeşil</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arka Plan</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Yok</translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation>Yarı Saydam</translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation>Tam Siyah</translation>
    </message>
    <message>
        <source>Enter Video URL</source>
        <translation>Video URL'sini Girin</translation>
    </message>
    <message>
        <source>Failed to pick video file</source>
        <translation>Video dosyası seçilemedi</translation>
    </message>
    <message>
        <source>Failed to pick subtitle file</source>
        <translation>Altyazı dosyası seçilemedi</translation>
    </message>
    <message>
        <source>The file picker could not open.</source>
        <translation>Dosya seçici açılamadı.</translation>
    </message>
    <message>
        <source>The folder picker could not open.</source>
        <translation>Klasör seçici açılamadı.</translation>
    </message>
    <message>
        <source>Failed to play video from URL:</source>
        <translation>Video şu URL'den oynatılamadı:</translation>
    </message>
    <message>
        <source>Choose subtitles with high download count</source>
        <translation>İndirme sayısı yüksek altyazıları seçin</translation>
    </message>
    <message>
        <source>If 404 error occurs, try another subtitle</source>
        <translation>404 hatası alırsanız başka bir altyazı deneyin</translation>
    </message>
    <message>
        <source>Some files may be temporarily unavailable</source>
        <translation>Bazı dosyalar geçici olarak kullanılamıyor olabilir</translation>
    </message>
    <message>
        <source>Add API key in settings for better results</source>
        <translation>Daha iyi sonuçlar için ayarlardan bir API anahtarı ekleyin</translation>
    </message>
    <message>
        <source>Subtitle Settings</source>
        <translation>Altyazı Ayarları</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Altyazılar</translation>
    </message>
    <message>
        <source>episode</source>
        <translation>Bölüm</translation>
    </message>
    <message>
        <source>auto_play_next</source>
        <translation>Sonrakini Otomatik Oynat</translation>
    </message>
    <message>
        <source>play</source>
        <translation>Oynat</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Duraklat</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>Gizle</translation>
    </message>
    <message>
        <source>next_episode_countdown</source>
        <translation>Sonraki bölüm 5...4...3...2...1...</translation>
    </message>
    <message>
        <source>next_episode</source>
        <translation>Sonraki Bölüm</translation>
    </message>
    <message>
        <source>previous_episode</source>
        <translation>Önceki Bölüm</translation>
    </message>
    <message>
        <source>next_channel</source>
        <translation>Sonraki Kanal</translation>
    </message>
    <message>
        <source>previous_channel</source>
        <translation>Önceki Kanal</translation>
    </message>
    <message>
        <source>pip</source>
        <translation>Resim İçinde Resim</translation>
    </message>
    <message>
        <source>cast_to_tv</source>
        <translation>TV'ye Yansıt</translation>
    </message>
    <message>
        <source>reconnecting</source>
        <translation>Yeniden bağlanılıyor...</translation>
    </message>
    <message>
        <source>streaming</source>
        <translation>Yayında</translation>
    </message>
    <message>
        <source>search_results_for</source>
        <translation>Arama sonuçları:</translation>
    </message>
    <message>
        <source>size_label</source>
        <translation>Boyut:</translation>
    </message>
    <message>
        <source>hardware_decoding</source>
        <translation>Donanımsal Kod Çözme</translation>
    </message>
    <message>
        <source>subtitle_preview</source>
        <translation>Bu bir altyazı önizlemesidir</translation>
    </message>
    <message>
        <source>resume</source>
        <translation>Devam Et</translation>
    </message>
    <message>
        <source>clipboard_empty</source>
        <translation>Pano boş</translation>
    </message>
    <message>
        <source>recovering_stream</source>
        <translation>Yayın kurtarılıyor...</translation>
    </message>
    <message>
        <source>unsupported</source>
        <translation>Desteklenmiyor</translation>
    </message>
    <message>
        <source>download_action</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>favorites</source>
        <translation>Favoriler</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>Kategoriler</translation>
    </message>
    <message>
        <source>no_results_for</source>
        <translation>Sonuç bulunamadı:</translation>
    </message>
    <message>
        <source>no_channels</source>
        <translation>Kanal yok</translation>
    </message>
    <message>
        <source>no_categories</source>
        <translation>Kategori yok</translation>
    </message>
    <message>
        <source>live</source>
        <translation>CANLI</translation>
    </message>
    <message>
        <source>live_tv</source>
        <translation>CANLI TV</translation>
    </message>
    <message>
        <source>rating</source>
        <translation>Puan</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>Tür</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Açıklama</translation>
    </message>
    <message>
        <source>seasons</source>
        <translation>Sezonlar</translation>
    </message>
    <message>
        <source>episodes</source>
        <translation>Bölümler</translation>
    </message>
    <message>
        <source>watchlist</source>
        <translation>İzleme Listesi</translation>
    </message>
    <message>
        <source>no_content_available</source>
        <translation>Kullanılabilir içerik yok</translation>
    </message>
    <message>
        <source>season</source>
        <translation>Sezon</translation>
    </message>
    <message>
        <source>similar_content</source>
        <translation>Benzer İçerikler</translation>
    </message>
    <message>
        <source>no_description_available</source>
        <translation>Açıklama mevcut değil</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Filmler</translation>
    </message>
    <message>
        <source>episode_no</source>
        <translation>Bölüm No.</translation>
    </message>
    <message>
        <source>movies</source>
        <translation>FİLMLER</translation>
    </message>
    <message>
        <source>series</source>
        <translation>DİZİLER</translation>
    </message>
    <message>
        <source>silent_preview</source>
        <translation>Sessiz</translation>
    </message>
    <message>
        <source>no_recently_watched</source>
        <translation>Yakın zamanda izlenen öğe yok</translation>
    </message>
    <message>
        <source>seasons_and_episodes</source>
        <translation>Sezonlar ve Bölümler</translation>
    </message>
    <message>
        <source>remove_watchlist</source>
        <translation>İzleme Listesinden Kaldır</translation>
    </message>
    <message>
        <source>Search categories...</source>
        <translation>Kategori ara...</translation>
    </message>
    <message>
        <source>No categories</source>
        <translation>Kategori yok</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Hide/Show Sidebar</source>
        <translation>Kenar Çubuğunu Gizle/Göster</translation>
    </message>
    <message>
        <source>Search movies &amp; series...</source>
        <translation>Film ve dizi ara...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Temizle</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Sonuç bulunamadı</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>PIN girin</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtreler</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Tür</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Puan</translation>
    </message>
    <message>
        <source>top_navigation_bar</source>
        <translation>Üst Gezinme Çubuğu</translation>
    </message>
    <message>
        <source>smart_preview_resume</source>
        <translation>Önizlemeden Akıllı Devam</translation>
    </message>
    <message>
        <source>parental_control</source>
        <translation>Ebeveyn Denetimi</translation>
    </message>
    <message>
        <source>home</source>
        <translation>Ana Sayfa</translation>
    </message>
    <message>
        <source>hide_categories</source>
        <translation>Kategorileri Gizle</translation>
    </message>
    <message>
        <source>continue_watching</source>
        <translation>İzlemeye Devam Et</translation>
    </message>
    <message>
        <source>locked_categories</source>
        <translation>Kilitli Kategoriler</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>Çıkış Yap</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>radio</source>
        <translation>Radyo</translation>
    </message>
    <message>
        <source>recommendations</source>
        <translation>Öneriler</translation>
    </message>
    <message>
        <source>External Video</source>
        <translation>Harici Video</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Geri Bildirim</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Saydam</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Siyah</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Yıl</translation>
    </message>
    <message>
        <source>attach_image</source>
        <translation>Resim Ekle</translation>
    </message>
    <message>
        <source>send_feedback</source>
        <translation>Geri Bildirim Gönder</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Genel</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Genel Ayarlar</translation>
    </message>
    <message>
        <source>Configure playback and app behaviors</source>
        <translation>Oynatma ve uygulama davranışlarını yapılandırın</translation>
    </message>
    <message>
        <source>UI Scale (Resolution)</source>
        <translation>Arayüz Ölçeği (Çözünürlük)</translation>
    </message>
    <message>
        <source>60% (Very Small)</source>
        <translation>%60 (Çok Küçük)</translation>
    </message>
    <message>
        <source>80% (Small)</source>
        <translation>%80 (Küçük)</translation>
    </message>
    <message>
        <source>100% (Default)</source>
        <translation>%100 (Varsayılan)</translation>
    </message>
    <message>
        <source>120% (Large)</source>
        <translation>%120 (Büyük)</translation>
    </message>
    <message>
        <source>150% (Very Large)</source>
        <translation>%150 (Çok Büyük)</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>Yayın Biçimi</translation>
    </message>
    <message>
        <source>Toggle Continue Watching</source>
        <translation>İzlemeye Devam Et'i Göster</translation>
    </message>
    <message>
        <source>Show continue watching section</source>
        <translation>İzlemeye devam et bölümünü göster</translation>
    </message>
    <message>
        <source>toggle_recommendations</source>
        <translation>Önerileri Göster</translation>
    </message>
    <message>
        <source>Hardware Decoding</source>
        <translation>Donanımsal Kod Çözme</translation>
    </message>
    <message>
        <source>Enable hardware acceleration</source>
        <translation>Donanım hızlandırmayı etkinleştir</translation>
    </message>
    <message>
        <source>Auto-play Next</source>
        <translation>Sonrakini Otomatik Oynat</translation>
    </message>
    <message>
        <source>Automatically play next episode</source>
        <translation>Sonraki bölümü otomatik olarak oynat</translation>
    </message>
    <message>
        <source>EPG Time Shift</source>
        <translation>EPG Saat Kaydırma</translation>
    </message>
    <message>
        <source>Shift EPG time (Hours)</source>
        <translation>EPG saatini kaydır (saat)</translation>
    </message>
    <message>
        <source>Advanced TMDB Filters</source>
        <translation>Gelişmiş TMDB Filtreleri</translation>
    </message>
    <message>
        <source>Enable local DB for advanced category filtering</source>
        <translation>Gelişmiş kategori filtrelemesi için yerel veritabanını etkinleştir</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>Dil Ayarları</translation>
    </message>
    <message>
        <source>Choose your preferred language</source>
        <translation>Tercih ettiğiniz dili seçin</translation>
    </message>
    <message>
        <source>Adjust subtitle appearance</source>
        <translation>Altyazı görünümünü ayarlayın</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Boyut</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Arka Plan Rengi</translation>
    </message>
    <message>
        <source>Content Filtering</source>
        <translation>İçerik Filtreleme</translation>
    </message>
    <message>
        <source>Filter channels and media by keywords</source>
        <translation>Kanalları ve medyayı anahtar kelimelerle filtreleyin</translation>
    </message>
    <message>
        <source>Hide Categories</source>
        <translation>Kategorileri Gizle</translation>
    </message>
    <message>
        <source>Select categories to hide</source>
        <translation>Gizlenecek kategorileri seçin</translation>
    </message>
    <message>
        <source>Hide All</source>
        <translation>Tümünü Gizle</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Tümünü Göster</translation>
    </message>
    <message>
        <source>Lock All</source>
        <translation>Tümünü Kilitle</translation>
    </message>
    <message>
        <source>Unlock All</source>
        <translation>Tüm Kilitleri Aç</translation>
    </message>
    <message>
        <source>Parental Control</source>
        <translation>Ebeveyn Denetimi</translation>
    </message>
    <message>
        <source>Configure PIN and lock categories</source>
        <translation>PIN'i yapılandırın ve kategorileri kilitleyin</translation>
    </message>
    <message>
        <source>PIN Protection</source>
        <translation>PIN Koruması</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>PIN'i Değiştir</translation>
    </message>
    <message>
        <source>Locked Categories</source>
        <translation>Kilitli Kategoriler</translation>
    </message>
    <message>
        <source>Enter New PIN</source>
        <translation>Yeni PIN'i Girin</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Ayarlanmadı</translation>
    </message>
    <message>
        <source>Storage &amp; Cache</source>
        <translation>Depolama ve Önbellek</translation>
    </message>
    <message>
        <source>Manage application storage</source>
        <translation>Uygulama depolamasını yönetin</translation>
    </message>
    <message>
        <source>Clear Live TV Cache</source>
        <translation>Canlı TV Önbelleğini Temizle</translation>
    </message>
    <message>
        <source>Optimize live channels speed</source>
        <translation>Canlı kanalları hızlandırır</translation>
    </message>
    <message>
        <source>Clear Movies Cache</source>
        <translation>Film Önbelleğini Temizle</translation>
    </message>
    <message>
        <source>Optimize VOD speed</source>
        <translation>VOD'u hızlandırır</translation>
    </message>
    <message>
        <source>Clear Series Cache</source>
        <translation>Dizi Önbelleğini Temizle</translation>
    </message>
    <message>
        <source>Optimize series speed</source>
        <translation>Dizileri hızlandırır</translation>
    </message>
    <message>
        <source>Clear Watch Lists</source>
        <translation>İzleme Listelerini Temizle</translation>
    </message>
    <message>
        <source>Reset history</source>
        <translation>Geçmişi sıfırlar</translation>
    </message>
    <message>
        <source>Account Information</source>
        <translation>Hesap Bilgileri</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>Hesap Bilgisi</translation>
    </message>
    <message>
        <source>Your subscription details</source>
        <translation>Abonelik ayrıntılarınız</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Kullanıcı Adı</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>Bitiş Tarihi</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Sınırsız</translation>
    </message>
    <message>
        <source>Remaining Days</source>
        <translation>Kalan Gün</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Gün</translation>
    </message>
    <message>
        <source>OS</source>
        <translation>İşletim Sistemi</translation>
    </message>
    <message>
        <source>Cores</source>
        <translation>Çekirdek</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Low Memory Mode</source>
        <translation>Düşük Bellek Modu</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Devre Dışı</translation>
    </message>
    <message>
        <source>TMDB API</source>
        <translation>TMDB API</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Çıkış Yap</translation>
    </message>
    <message>
        <source>Clear session and return to login</source>
        <translation>Oturumu temizle ve giriş ekranına dön</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>Canlı TV</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Diziler</translation>
    </message>
    <message>
        <source>Content Filter</source>
        <translation>İçerik Filtresi</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Kayıtlar</translation>
    </message>
    <message>
        <source>Select storage path for Live TV recordings</source>
        <translation>Canlı TV kayıtları için depolama konumunu seçin</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Klasör Seç</translation>
    </message>
    <message>
        <source>Recording Path</source>
        <translation>Kayıt Konumu</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Seçilmedi</translation>
    </message>
    <message>
        <source>This is a subtitle preview</source>
        <translation>Bu bir altyazı önizlemesidir</translation>
    </message>
    <message>
        <source>No categories found</source>
        <translation>Kategori bulunamadı</translation>
    </message>
    <message>
        <source>top_navigation_bar_desc</source>
        <translation>Aşağı kaydırarak, üst kenarın üzerine gelerek veya kumandadaki YUKARI tuşuyla açılır. Birkaç saniye sonra otomatik olarak gizlenir.</translation>
    </message>
    <message>
        <source>smart_preview_resume_desc</source>
        <translation>Tam ekran oynatmaya, bölüm önizlemesinde ulaşılan konumun tam olarak kendisinden devam et</translation>
    </message>
    <message>
        <source>updating_categories</source>
        <translation>Güncelleniyor...</translation>
    </message>
    <message>
        <source>categories_updated</source>
        <translation>Kategoriler başarıyla güncellendi</translation>
    </message>
    <message>
        <source>no_recommendations</source>
        <translation>Kullanılabilir öneri yok</translation>
    </message>
    <message>
        <source>expiry_label</source>
        <translation>Bitiş:</translation>
    </message>
    <message>
        <source>remaining_days_label</source>
        <translation>Kalan Gün:</translation>
    </message>
    <message>
        <source>epg_time_shift</source>
        <translation>EPG Saat Kaydırma</translation>
    </message>
    <message>
        <source>tmdb_attribution</source>
        <translation>Bu ürün TMDB API'sini kullanır ancak TMDB tarafından onaylanmamış veya sertifikalandırılmamıştır.</translation>
    </message>
    <message>
        <source>recording_space_warning</source>
        <translation>Kayda başlamadan önce yeterli depolama alanı olduğundan emin olun.</translation>
    </message>
    <message>
        <source>show_recommendations_desc</source>
        <translation>Ana ekranda öneriler bölümünü göster</translation>
    </message>
    <message>
        <source>enter_keywords_comma_separated</source>
        <translation>Anahtar kelimeleri virgülle ayırarak girin (örn. haber, yetişkin, test)</translation>
    </message>
    <message>
        <source>filter_keywords_hint</source>
        <translation>haber, spor, ...</translation>
    </message>
    <message>
        <source>scan_qr_to_copy_device_id</source>
        <translation>Cihaz Kimliğini kopyalamak için QR kodunu telefonunuzun kamerasıyla tarayın</translation>
    </message>
    <message>
        <source>device_id_copied</source>
        <translation>Cihaz Kimliği panoya kopyalandı</translation>
    </message>
    <message>
        <source>downloads</source>
        <translation>İndirilenler</translation>
    </message>
    <message>
        <source>recording_path</source>
        <translation>Kayıt Konumu</translation>
    </message>
    <message>
        <source>add_schedule</source>
        <translation>Zamanlama Ekle</translation>
    </message>
    <message>
        <source>Add Scheduled Recording</source>
        <translation>Zamanlanmış Kayıt Ekle</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Kategori Seç</translation>
    </message>
    <message>
        <source>Select Channel</source>
        <translation>Kanal Seç</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Başlangıç Saati</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Bitiş Saati</translation>
    </message>
    <message>
        <source>Pick Time</source>
        <translation>Saat Seç</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Seçin...</translation>
    </message>
    <message>
        <source>Please select a channel</source>
        <translation>Lütfen bir kanal seçin</translation>
    </message>
    <message>
        <source>Please select start and end times</source>
        <translation>Lütfen başlangıç ve bitiş saatlerini seçin</translation>
    </message>
    <message>
        <source>End time must be after start time</source>
        <translation>Bitiş saati başlangıç saatinden sonra olmalıdır</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>Zamanlamayı Sil</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Gün</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Ay</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Saat</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Dakika</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this scheduled recording?</source>
        <translation>Bu zamanlanmış kaydı silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>android_bg_record_warning</source>
        <translation>Android kullanıcıları için not: Uygulama tamamen kapatılırsa sistem, pil tasarrufu için arka plandaki kaydı duraklatabilir. Kesin sonuç için uygulamayı açık tutun.</translation>
    </message>
    <message>
        <source>casting_to</source>
        <translation>Yansıtılıyor:</translation>
    </message>
    <message>
        <source>rescan</source>
        <translation>Yeniden Tara</translation>
    </message>
    <message>
        <source>searching_devices</source>
        <translation>Wi-Fi ağında TV'ler aranıyor...</translation>
    </message>
    <message>
        <source>no_cast_devices</source>
        <translation>TV bulunamadı. TV ile telefonun aynı Wi-Fi ağında olduğundan emin olun.</translation>
    </message>
    <message>
        <source>disconnect_cast</source>
        <translation>Bağlantıyı Kes</translation>
    </message>
    <message>
        <source>resume_locally</source>
        <translation>Telefonda Devam Et</translation>
    </message>
    <message>
        <source>ai_assistant</source>
        <translation>Yapay Zekâ Asistanı</translation>
    </message>
    <message>
        <source>ai_settings</source>
        <translation>Yapay Zekâ Ayarları</translation>
    </message>
    <message>
        <source>ai_key_missing</source>
        <translation>Lütfen Gemini API anahtarınızı Yapay Zekâ Ayarları'nda yapılandırın.</translation>
    </message>
    <message>
        <source>ai_connection_error</source>
        <translation>Yapay zekâ hizmetine bağlanırken hata oluştu.</translation>
    </message>
    <message>
        <source>ai_connection_failed</source>
        <translation>Yapay zekâ hizmetine ulaşılamadı.</translation>
    </message>
    <message>
        <source>ai_family_check</source>
        <translation>Aile Güvenliği Kontrolü</translation>
    </message>
    <message>
        <source>ai_chat_hint</source>
        <translation>Filmler veya uygulamanın kullanımı hakkında sorun...</translation>
    </message>
    <message>
        <source>ai_save_key</source>
        <translation>Anahtarı Kaydet</translation>
    </message>
    <message>
        <source>ai_clear_key</source>
        <translation>Anahtarı Temizle</translation>
    </message>
    <message>
        <source>ai_key_hint</source>
        <translation>Gemini API anahtarınızı girin</translation>
    </message>
    <message>
        <source>ai_clear_cache</source>
        <translation>Yapay Zekâ Önbelleğini Temizle</translation>
    </message>
    <message>
        <source>ai_cache_cleared</source>
        <translation>Yapay Zekâ Önbelleği Temizlendi</translation>
    </message>
    <message>
        <source>ai_key_saved</source>
        <translation>API Anahtarı Kaydedildi</translation>
    </message>
    <message>
        <source>ai_key_cleared</source>
        <translation>API Anahtarı Temizlendi</translation>
    </message>
    <message>
        <source>ai_settings_desc</source>
        <translation>Film önerileri ve aile güvenliği kontrolleri için yapay zekâ asistanını yapılandırın.</translation>
    </message>
    <message>
        <source>ai_not_suitable</source>
        <translation>Aile için uygun değil</translation>
    </message>
    <message>
        <source>ai_suitable</source>
        <translation>Aile için uygun</translation>
    </message>
    <message>
        <source>ai_needs_guidance</source>
        <translation>Ebeveyn rehberliği gerekir</translation>
    </message>
    <message>
        <source>ai_safety_error</source>
        <translation>Güvenlik Kontrolü Hatası</translation>
    </message>
    <message>
        <source>ai_response_blocked</source>
        <translation>Yapay zekâ modeli yanıtı engelledi veya boş bir sonuç döndürdü. Lütfen tekrar deneyin.</translation>
    </message>
    <message>
        <source>ai_suggest_1</source>
        <translation>Son iki yılın en iyi 3 aksiyon filmini öner.</translation>
    </message>
    <message>
        <source>ai_suggest_2</source>
        <translation>En yüksek puanlı gizem ve dram dizileri hangileri?</translation>
    </message>
    <message>
        <source>ai_suggest_3</source>
        <translation>Eğlenceli aile komedisi filmleri için öneriler istiyorum.</translation>
    </message>
    <message>
        <source>ai_suggest_4</source>
        <translation>İzlemeye değer 3 bilim kurgu dizisi öner.</translation>
    </message>
    <message>
        <source>ai_suggest_5</source>
        <translation>En iyi psikolojik korku filmleri hangileri?</translation>
    </message>
    <message>
        <source>ai_suggest_6</source>
        <translation>En iyi klasik romantik filmlerin bir listesini ver.</translation>
    </message>
    <message>
        <source>ai_save_settings</source>
        <translation>Ayarları Kaydet</translation>
    </message>
    <message>
        <source>ai_test_connection</source>
        <translation>Bağlantıyı Test Et</translation>
    </message>
    <message>
        <source>ai_clear_settings</source>
        <translation>Ayarları Temizle</translation>
    </message>
    <message>
        <source>ai_select_provider</source>
        <translation>Sağlayıcı Seç</translation>
    </message>
    <message>
        <source>ai_api_key</source>
        <translation>API Anahtarı</translation>
    </message>
    <message>
        <source>ai_selected_model</source>
        <translation>Seçili Model</translation>
    </message>
    <message>
        <source>ai_get_free_key</source>
        <translation>Ücretsiz anahtar alın:</translation>
    </message>
    <message>
        <source>radio_stations</source>
        <translation>Radyo İstasyonları</translation>
    </message>
    <message>
        <source>search_radio_station</source>
        <translation>Radyo İstasyonu Ara</translation>
    </message>
    <message>
        <source>remove_station</source>
        <translation>İstasyonu Kaldır</translation>
    </message>
    <message>
        <source>update_available</source>
        <translation>Güncelleme Mevcut</translation>
    </message>
    <message>
        <source>update_new_version</source>
        <translation>Yeni bir sürüm mevcut!</translation>
    </message>
    <message>
        <source>update_latest_version</source>
        <translation>Son Sürüm:</translation>
    </message>
    <message>
        <source>update_release_notes</source>
        <translation>Sürüm Notları:</translation>
    </message>
    <message>
        <source>update_later</source>
        <translation>Daha Sonra</translation>
    </message>
    <message>
        <source>update_now</source>
        <translation>Şimdi Güncelle</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Sync Live</source>
        <translation>Canlıyı eşitle</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Tam ekran</translation>
    </message>
    <message>
        <source>Exit Fullscreen</source>
        <translation>Tam ekrandan çık</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>En boy oranı</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Sıradaki: %1</translation>
    </message>
    <message>
        <source>next</source>
        <translation>Sonraki</translation>
    </message>
    <message>
        <source>please_enter_name</source>
        <translation>Lütfen bir ad girin</translation>
    </message>
    <message>
        <source>enter_pin_for_zelto_connect</source>
        <translation>Zelto Connect için PIN girin</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Düzenle</translation>
    </message>
    <message>
        <source>Please enter an API Key</source>
        <translation>Lütfen bir API anahtarı girin</translation>
    </message>
    <message>
        <source>Please enter an API Key first</source>
        <translation>Lütfen önce bir API anahtarı girin</translation>
    </message>
    <message>
        <source>Testing connection...</source>
        <translation>Bağlantı test ediliyor...</translation>
    </message>
    <message>
        <source>Response from </source>
        <translation>Yanıt veren: </translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>API anahtarı</translation>
    </message>
    <message>
        <source>Selected Model</source>
        <translation>Seçilen model</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>Temel URL</translation>
    </message>
    <message>
        <source>Connection Successful</source>
        <translation>Bağlantı başarılı</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>Bağlantı başarısız</translation>
    </message>
    <message>
        <source>Violence &amp; Gore: </source>
        <translation>Şiddet ve kan: </translation>
    </message>
    <message>
        <source>Nudity &amp; Sexual Content: </source>
        <translation>Çıplaklık ve cinsel içerik: </translation>
    </message>
    <message>
        <source>Profanity &amp; Language: </source>
        <translation>Küfür ve dil: </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>Select Voice Language</source>
        <translation>Ses dilini seçin</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>kullanılamıyor</translation>
    </message>
    <message>
        <source>Change Voice Language</source>
        <translation>Ses dilini değiştir</translation>
    </message>
    <message>
        <source>Speech recognition not available on this device</source>
        <translation>Konuşma tanıma bu cihazda kullanılamıyor</translation>
    </message>
    <message>
        <source>next_episode_in_seconds</source>
        <translation>@seconds sn içinde başlıyor</translation>
    </message>
    <message>
        <source>next_episode_starting</source>
        <translation>Başlıyor…</translation>
    </message>
    <message>
        <source>favorite_added</source>
        <translation>@name: favorilere eklendi ⭐</translation>
    </message>
    <message>
        <source>favorite_removed</source>
        <translation>@name: favorilerden kaldırıldı</translation>
    </message>
    <message>
        <source>feedback_heading</source>
        <translation>Uygulamayı geliştirmek için görüşleriniz bizim için değerli</translation>
    </message>
    <message>
        <source>feedback_name_label</source>
        <translation>Ad (isteğe bağlı)</translation>
    </message>
    <message>
        <source>feedback_email_label</source>
        <translation>E-posta (isteğe bağlı)</translation>
    </message>
    <message>
        <source>feedback_message_label</source>
        <translation>Mesaj (zorunlu)</translation>
    </message>
    <message>
        <source>feedback_remove_image</source>
        <translation>Resmi kaldır</translation>
    </message>
    <message>
        <source>feedback_message_required</source>
        <translation>Lütfen göndermeden önce mesajınızı yazın</translation>
    </message>
    <message>
        <source>feedback_image_size</source>
        <translation>Resim boyutu:</translation>
    </message>
    <message>
        <source>feedback_image_too_large</source>
        <translation>Resim 5 MB'tan büyük. Lütfen daha küçük bir resim seçin.</translation>
    </message>
    <message>
        <source>feedback_image_unreadable</source>
        <translation>Resim açılamadı. Lütfen başka bir resim seçin.</translation>
    </message>
    <message>
        <source>feedback_sent</source>
        <translation>Mesajınız gönderildi. Geri bildiriminiz için teşekkürler!</translation>
    </message>
    <message>
        <source>feedback_send_failed</source>
        <translation>Mesajınız gönderilemedi. İnternet bağlantınızı kontrol edip tekrar deneyin.</translation>
    </message>
    <message>
        <source>ai_clipboard_empty</source>
        <translation>Panoda metin veya resim yok</translation>
    </message>
    <message>
        <source>ai_clear_chat</source>
        <translation>Sohbeti temizle</translation>
    </message>
    <message>
        <source>ai_copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>ai_paste</source>
        <translation>Yapıştır</translation>
    </message>
    <message>
        <source>ai_paste_tip</source>
        <translation>Metin veya resim yapıştır</translation>
    </message>
    <message>
        <source>ai_attach_image</source>
        <translation>Resim ekle</translation>
    </message>
    <message>
        <source>ai_suggested_questions</source>
        <translation>Önerilen sorular</translation>
    </message>
    <message>
        <source>ai_confirm_clear</source>
        <translation>Silmeyi onayla</translation>
    </message>
    <message>
        <source>ai_confirm_clear_question</source>
        <translation>Tüm sohbetleri silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>ai_why_own_key</source>
        <translation>Neden kendi API anahtarıma ihtiyacım var?</translation>
    </message>
    <message>
        <source>ai_why_own_key_answer</source>
        <translation>Ücretsiz yerleşik anahtar tüm kullanıcılar tarafından paylaşılır; uygulama istek sınırına ulaştığında asistan çalışmayı durdurabilir.
Kendi anahtarınızla asistan kesintisiz çalışır. Birkaç ücretsiz sağlayıcı arasından seçim yapabilirsiniz.</translation>
    </message>
    <message>
        <source>ai_local_server_note</source>
        <translation>Not: Sunucu ağdaki başka bir cihazdaysa (veya telefondan bağlanıyorsanız) localhost yerine o cihazın IP adresini yazın.</translation>
    </message>
    <message>
        <source>ai_error_timeout</source>
        <translation>Yapay zeka sunucusu 45 saniye içinde yanıt vermedi. Lütfen tekrar deneyin.</translation>
    </message>
    <message>
        <source>ai_quota_title</source>
        <translation>Ücretsiz kota doldu</translation>
    </message>
    <message>
        <source>ai_quota_message</source>
        <translation>Ücretsiz hizmet sınırına ulaştı, yedek hizmet devreye girdi. Kesinti yaşamamak için ayarlardan kendi anahtarınızı ekleyin.</translation>
    </message>
    <message>
        <source>ai_chat_error</source>
        <translation>Üzgünüz, isteğiniz işlenirken bir hata oluştu.

**Teknik ayrıntılar:**</translation>
    </message>
    <message>
        <source>ai_model_too_large</source>
        <translation>Seçtiğiniz yerel model çok büyük: cihazın tüm belleğini (RAM/VRAM) kullandı ve çöktü. Lütfen ayarlardan daha küçük bir model (ör. 8B veya 7B) seçin.</translation>
    </message>
    <message>
        <source>ai_error_slow_server</source>
        <translation>Yapay zeka sunucusu isteği her zamankinden uzun sürede işledi. Tekrar deneyin veya doğrudan bağlanmak için ayarlardan ücretsiz bir Gemini anahtarı ekleyin.</translation>
    </message>
    <message>
        <source>ai_error_firewall</source>
        <translation>Bağlantı bir ağ güvenlik duvarı tarafından engellendi (hata kodu @code).</translation>
    </message>
    <message>
        <source>ai_error_proxy_busy</source>
        <translation>Aracı sunucu şu anda yoğun veya yavaş (hata kodu @code). Lütfen tekrar deneyin.</translation>
    </message>
    <message>
        <source>ai_error_provider_busy</source>
        <translation>Yapay zeka sağlayıcısı şu anda yoğun. Lütfen birazdan tekrar deneyin.</translation>
    </message>
    <message>
        <source>ai_error_details</source>
        <translation>Ayrıntılar:</translation>
    </message>
    <message>
        <source>ai_error_model_unavailable</source>
        <translation>Hizmet şu anda kullanılamıyor. Lütfen ayarlardaki model adını kontrol edin.</translation>
    </message>
    <message>
        <source>ai_error_status</source>
        <translation>Yapay zekaya bağlanılamadı (hata kodu @code).</translation>
    </message>
    <message>
        <source>microphone_permission_required</source>
        <translation>Sesli arama için mikrofon izni gerekli</translation>
    </message>
    <message>
        <source>no_playlist_added</source>
        <translation>Oynatma listesi yok. Lütfen medyanızı web sitesinden ekleyin.</translation>
    </message>
    <message>
        <source>logout_and_exit_question</source>
        <translation>Oturumu kapatıp uygulamadan çıkmak istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>channels_load_failed</source>
        <translation>Kanallar yüklenemedi</translation>
    </message>
    <message>
        <source>retry</source>
        <translation>Tekrar dene</translation>
    </message>
    <message>
        <source>display_mode_fill</source>
        <translation>Ekranı doldur</translation>
    </message>
    <message>
        <source>display_mode_natural</source>
        <translation>16:9 (doğal)</translation>
    </message>
    <message>
        <source>display_mode</source>
        <translation>Görüntü modu</translation>
    </message>
    <message>
        <source>playlist_decryption_failed</source>
        <translation>Oynatma listesinin verileri çözülemedi</translation>
    </message>
    <message>
        <source>login_unreachable</source>
        <translation>Sunucuya ulaşılamadı. Sunucu adresini ve internet bağlantınızı kontrol edin.</translation>
    </message>
    <message>
        <source>login_refused</source>
        <translation>Giriş bilgileri hatalı (kullanıcı adı veya şifre).</translation>
    </message>
    <message>
        <source>login_failed_try_again</source>
        <translation>Giriş başarısız. Bilgileri kontrol edip tekrar deneyin.</translation>
    </message>
    <message>
        <source>profile_update_failed</source>
        <translation>Hesap bilgileri güncellenemedi. İnternet bağlantınızı kontrol edin.</translation>
    </message>
    <message>
        <source>activate_user_failed</source>
        <translation>Kullanıcı etkinleştirilemedi:</translation>
    </message>
    <message>
        <source>add_new_user</source>
        <translation>Yeni kullanıcı ekle</translation>
    </message>
    <message>
        <source>invalid_url_title</source>
        <translation>Geçersiz adres</translation>
    </message>
    <message>
        <source>check_server_url</source>
        <translation>Lütfen sunucu adresini kontrol edip düzeltin</translation>
    </message>
    <message>
        <source>no_url</source>
        <translation>Adres yok</translation>
    </message>
    <message>
        <source>choose_file</source>
        <translation>Dosya seç</translation>
    </message>
    <message>
        <source>radio_stations_unreachable</source>
        <translation>Radyo istasyonları yüklenemedi. İnternet bağlantınızı kontrol edip Tekrar dene'yi seçin.</translation>
    </message>
    <message>
        <source>radio_search_unreachable</source>
        <translation>Arama radyo dizinine ulaşamadı. İnternet bağlantınızı kontrol edip Tekrar dene'yi seçin.</translation>
    </message>
    <message>
        <source>cast_no_network</source>
        <translation>Televizyon aramak için kullanılabilir ağ yok. Bu cihazı ev ağınıza (Wi-Fi veya kablo) bağlayın ve Yeniden tara'yı seçin.</translation>
    </message>
    <message>
        <source>provider_code_network_error</source>
        <translation>Sağlayıcı hizmetine ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.</translation>
    </message>
    <message>
        <source>voice_language_not_spoken</source>
        <translation>Sesli giriş bu cihazda bu dilde kullanılamıyor. Anladığı diller: @languages.</translation>
    </message>
    <message>
        <source>voice_languages_spoken</source>
        <translation>Sesli girişin anladığı diller: @languages</translation>
    </message>
    <message>
        <source>sync_no_devices_found</source>
        <translation>Cihaz bulunamadı. Diğer cihazda aynı ağda Zelto Connect'i açın veya IP adresini ve PIN'ini aşağıya yazın.</translation>
    </message>
    <message>
        <source>16:9 Natural</source>
        <translation>16:9 doğal</translation>
    </message>
    <message>
        <source>All Channels</source>
        <translation>Tüm kanallar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>Back to Categories</source>
        <translation>Kategorilere dön</translation>
    </message>
    <message>
        <source>Back to Dashboard</source>
        <translation>Ana ekrana dön</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Enter PIN Code</source>
        <translation>PIN kodunu girin</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriler</translation>
    </message>
    <message>
        <source>Fill Screen</source>
        <translation>Ekranı doldur</translation>
    </message>
    <message>
        <source>Live Channels</source>
        <translation>Canlı kanallar</translation>
    </message>
    <message>
        <source>No channels</source>
        <translation>Kanal yok</translation>
    </message>
    <message>
        <source>No results for</source>
        <translation>Sonuç bulunamadı:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Recently Watched</source>
        <translation>Son izlenenler</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Yeniden bağlanıyor...</translation>
    </message>
    <message>
        <source>Search channels...</source>
        <translation>Kanal ara...</translation>
    </message>
    <message>
        <source>Select a channel to play</source>
        <translation>Oynatmak için bir kanal seçin</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Yayında</translation>
    </message>
    <message>
        <source>section_unavailable</source>
        <translation>Bu bölüm başlatılamadı. Yeniden denemek için oynatıcıyı yeniden başlatın.</translation>
    </message>
</context>
</TS>

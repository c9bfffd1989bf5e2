<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Zelto</name>
    <message>
        <source>Search Results</source>
        <translation>نتائج البحث</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>معلومات</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>معرّف الجهاز</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>username</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>device_id</source>
        <translation>معرّف الجهاز</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>clear_all</source>
        <translation>مسح الكل</translation>
    </message>
    <message>
        <source>deselect_all</source>
        <translation>إلغاء تحديد الكل</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>إزالة</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>إعادة التحميل</translation>
    </message>
    <message>
        <source>users</source>
        <translation>المستخدمون</translation>
    </message>
    <message>
        <source>select_all</source>
        <translation>تحديد الكل</translation>
    </message>
    <message>
        <source>searching</source>
        <translation>جارٍ البحث...</translation>
    </message>
    <message>
        <source>success</source>
        <translation>نجاح</translation>
    </message>
    <message>
        <source>copied_to_clipboard</source>
        <translation>تم النسخ إلى الحافظة</translation>
    </message>
    <message>
        <source>update</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>coming_soon</source>
        <translation>قريباً</translation>
    </message>
    <message>
        <source>legal_disclaimer_title</source>
        <translation>إخلاء المسؤولية القانونية</translation>
    </message>
    <message>
        <source>legal_disclaimer_content</source>
        <translation>Zelto Player هو تطبيق مشغّل وسائط فقط:
• لا يحتوي على أي محتوى إعلامي ولا يوفّره ولا يوزّعه.
• يجب على المستخدمين توفير المحتوى الخاص بهم بطريقة قانونية.
• لا يرتبط Zelto Player بأي جهة خارجية مزوّدة للمحتوى.
• المستخدمون وحدهم مسؤولون عن المحتوى الذي يصلون إليه.</translation>
    </message>
    <message>
        <source>i_agree</source>
        <translation>أوافق</translation>
    </message>
    <message>
        <source>splash_disclaimer_bottom</source>
        <translation>Zelto Player مشغّل وسائط فقط ولا يوفّر أي محتوى.</translation>
    </message>
    <message>
        <source>demo_mode</source>
        <translation>الوضع التجريبي</translation>
    </message>
    <message>
        <source>demo_mode_title</source>
        <translation>الوضع التجريبي الفوري</translation>
    </message>
    <message>
        <source>demo_mode_desc</source>
        <translation>استكشف المشغّل والبث المباشر والأفلام مفتوحة المصدر (المشاع الإبداعي) فوراً دون إدخال أي بيانات دخول أو اشتراك.</translation>
    </message>
    <message>
        <source>live_demo_channels</source>
        <translation>قنوات مباشرة تجريبية</translation>
    </message>
    <message>
        <source>open_source_movies</source>
        <translation>أفلام مفتوحة المصدر</translation>
    </message>
    <message>
        <source>hls_high_quality</source>
        <translation>بث HLS بجودة عالية</translation>
    </message>
    <message>
        <source>start_demo_now</source>
        <translation>ابدأ التجربة الآن</translation>
    </message>
    <message>
        <source>start_demo</source>
        <translation>بدء التجربة</translation>
    </message>
    <message>
        <source>user_add_failed</source>
        <translation>فشلت إضافة المستخدم</translation>
    </message>
    <message>
        <source>user_added</source>
        <translation>تمت إضافة المستخدم بنجاح</translation>
    </message>
    <message>
        <source>user_update_failed</source>
        <translation>فشل تحديث المستخدم</translation>
    </message>
    <message>
        <source>user_updated</source>
        <translation>تم تحديث المستخدم بنجاح</translation>
    </message>
    <message>
        <source>user_delete_failed</source>
        <translation>فشل حذف المستخدم</translation>
    </message>
    <message>
        <source>stream_format</source>
        <translation>صيغة البث</translation>
    </message>
    <message>
        <source>confirm_delete</source>
        <translation>تأكيد الحذف</translation>
    </message>
    <message>
        <source>delete_user_confirmation</source>
        <translation>هل أنت متأكد من حذف المستخدم "@name"؟</translation>
    </message>
    <message>
        <source>users_list</source>
        <translation>قائمة المستخدمين</translation>
    </message>
    <message>
        <source>playlist_name_hint</source>
        <translation>اسم قائمة التشغيل</translation>
    </message>
    <message>
        <source>server_url_hint</source>
        <translation>رابط الخادم</translation>
    </message>
    <message>
        <source>username_hint</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>password_hint</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>login_button</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>switch_user</source>
        <translation>تبديل المستخدم</translation>
    </message>
    <message>
        <source>device_id_label</source>
        <translation>معرّف الجهاز:</translation>
    </message>
    <message>
        <source>login_failed_or_expired</source>
        <translation>فشل تسجيل الدخول أو انتهت صلاحية الاشتراك</translation>
    </message>
    <message>
        <source>edit_user</source>
        <translation>تعديل المستخدم</translation>
    </message>
    <message>
        <source>add_source</source>
        <translation>إضافة مصدر</translation>
    </message>
    <message>
        <source>m3u_url_hint</source>
        <translation>رابط M3U</translation>
    </message>
    <message>
        <source>m3u_file_path</source>
        <translation>مسار ملف M3U</translation>
    </message>
    <message>
        <source>invalid_server_url</source>
        <translation>يجب أن يبدأ رابط الخادم بـ http:// أو https://</translation>
    </message>
    <message>
        <source>invalid_m3u_url</source>
        <translation>يجب أن يبدأ رابط M3U بـ http:// أو https://</translation>
    </message>
    <message>
        <source>user_saved_successfully</source>
        <translation>تم حفظ المستخدم بنجاح</translation>
    </message>
    <message>
        <source>no_users</source>
        <translation>لا يوجد مستخدمون</translation>
    </message>
    <message>
        <source>protected_account</source>
        <translation>حساب محمي</translation>
    </message>
    <message>
        <source>local_file</source>
        <translation>ملف محلي</translation>
    </message>
    <message>
        <source>free_content</source>
        <translation>محتوى مجاني</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>إعدادات الفيديو</translation>
    </message>
    <message>
        <source>Open Local File</source>
        <translation>فتح ملف محلي</translation>
    </message>
    <message>
        <source>Open Network Stream</source>
        <translation>فتح بث من الشبكة</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>سرعة التشغيل</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>المسارات الصوتية</translation>
    </message>
    <message>
        <source>Video Tracks</source>
        <translation>مسارات الفيديو</translation>
    </message>
    <message>
        <source>Download Tips</source>
        <translation>نصائح التنزيل</translation>
    </message>
    <message>
        <source>No subtitles found</source>
        <translation>لم يتم العثور على ترجمات</translation>
    </message>
    <message>
        <source>Failed to search subtitles</source>
        <translation>فشل البحث عن الترجمات</translation>
    </message>
    <message>
        <source>Search Subtitles</source>
        <translation>البحث عن ترجمة</translation>
    </message>
    <message>
        <source>Movie or Episode name...</source>
        <translation>اسم الفيلم أو الحلقة...</translation>
    </message>
    <message>
        <source>Search Online</source>
        <translation>البحث عبر الإنترنت</translation>
    </message>
    <message>
        <source>Open Local Subtitle</source>
        <translation>فتح ملف ترجمة محلي</translation>
    </message>
    <message>
        <source>API Key Settings</source>
        <translation>إعدادات مفتاح API</translation>
    </message>
    <message>
        <source>Disable Subtitles</source>
        <translation>إيقاف الترجمة</translation>
    </message>
    <message>
        <source>Enable Subtitles</source>
        <translation>تفعيل الترجمة</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>حجم الخط</translation>
    </message>
    <message>
        <source>Sync Delay</source>
        <translation>تأخير المزامنة</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>لون النص</translation>
    </message>
    <message>
        <source>White</source>
        <translation>أبيض</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>أصفر</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>سماوي</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>أخضر</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>الخلفية</translation>
    </message>
    <message>
        <source>None</source>
        <translation>بدون</translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation>شبه شفاف</translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation>أسود بالكامل</translation>
    </message>
    <message>
        <source>Enter Video URL</source>
        <translation>أدخل رابط الفيديو</translation>
    </message>
    <message>
        <source>Failed to pick video file</source>
        <translation>فشل اختيار ملف الفيديو</translation>
    </message>
    <message>
        <source>Failed to pick subtitle file</source>
        <translation>فشل اختيار ملف الترجمة</translation>
    </message>
    <message>
        <source>The file picker could not open.</source>
        <translation>تعذّر فتح منتقي الملفات.</translation>
    </message>
    <message>
        <source>The folder picker could not open.</source>
        <translation>تعذّر فتح منتقي المجلدات.</translation>
    </message>
    <message>
        <source>Failed to play video from URL:</source>
        <translation>فشل تشغيل الفيديو من الرابط:</translation>
    </message>
    <message>
        <source>Choose subtitles with high download count</source>
        <translation>اختر الترجمات ذات عدد التنزيلات المرتفع</translation>
    </message>
    <message>
        <source>If 404 error occurs, try another subtitle</source>
        <translation>إذا ظهر الخطأ 404، جرّب ترجمة أخرى</translation>
    </message>
    <message>
        <source>Some files may be temporarily unavailable</source>
        <translation>قد تكون بعض الملفات غير متاحة مؤقتاً</translation>
    </message>
    <message>
        <source>Add API key in settings for better results</source>
        <translation>أضف مفتاح API في الإعدادات للحصول على نتائج أفضل</translation>
    </message>
    <message>
        <source>Subtitle Settings</source>
        <translation>إعدادات الترجمة</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>الترجمة</translation>
    </message>
    <message>
        <source>episode</source>
        <translation>الحلقة</translation>
    </message>
    <message>
        <source>auto_play_next</source>
        <translation>التشغيل التلقائي للتالي</translation>
    </message>
    <message>
        <source>play</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>إخفاء</translation>
    </message>
    <message>
        <source>next_episode_countdown</source>
        <translation>الحلقة التالية خلال 5...4...3...2...1...</translation>
    </message>
    <message>
        <source>next_episode</source>
        <translation>الحلقة التالية</translation>
    </message>
    <message>
        <source>previous_episode</source>
        <translation>الحلقة السابقة</translation>
    </message>
    <message>
        <source>next_channel</source>
        <translation>القناة التالية</translation>
    </message>
    <message>
        <source>previous_channel</source>
        <translation>القناة السابقة</translation>
    </message>
    <message>
        <source>pip</source>
        <translation>صورة داخل صورة</translation>
    </message>
    <message>
        <source>cast_to_tv</source>
        <translation>البث إلى التلفاز</translation>
    </message>
    <message>
        <source>reconnecting</source>
        <translation>جارٍ إعادة الاتصال...</translation>
    </message>
    <message>
        <source>streaming</source>
        <translation>جارٍ البث</translation>
    </message>
    <message>
        <source>play_button</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>hide_overlay</source>
        <translation>إخفاء</translation>
    </message>
    <message>
        <source>search_results_for</source>
        <translation>نتائج البحث عن</translation>
    </message>
    <message>
        <source>size_label</source>
        <translation>الحجم:</translation>
    </message>
    <message>
        <source>hardware_decoding</source>
        <translation>فك الترميز بالعتاد</translation>
    </message>
    <message>
        <source>subtitle_preview</source>
        <translation>هذه معاينة للترجمة</translation>
    </message>
    <message>
        <source>resume</source>
        <translation>استئناف</translation>
    </message>
    <message>
        <source>clipboard_empty</source>
        <translation>الحافظة فارغة</translation>
    </message>
    <message>
        <source>all_credentials_cleared</source>
        <translation>تم مسح جميع بيانات الدخول</translation>
    </message>
    <message>
        <source>failed_to_clear_credentials</source>
        <translation>فشل مسح بيانات الدخول</translation>
    </message>
    <message>
        <source>could_not_open_website</source>
        <translation>تعذّر فتح الموقع</translation>
    </message>
    <message>
        <source>subtitle_credentials</source>
        <translation>بيانات دخول خدمة الترجمة</translation>
    </message>
    <message>
        <source>why_need_all_three</source>
        <translation>لماذا نحتاج إلى الثلاثة؟</translation>
    </message>
    <message>
        <source>save_credentials</source>
        <translation>حفظ بيانات الدخول</translation>
    </message>
    <message>
        <source>clear_all_credentials</source>
        <translation>مسح جميع بيانات الدخول</translation>
    </message>
    <message>
        <source>recovering_stream</source>
        <translation>جارٍ استعادة البث...</translation>
    </message>
    <message>
        <source>fixing_video</source>
        <translation>جارٍ إصلاح الفيديو</translation>
    </message>
    <message>
        <source>switching_to_mp4</source>
        <translation>جارٍ التحويل إلى mp4 لمحاولة التشغيل...</translation>
    </message>
    <message>
        <source>cannot_fix</source>
        <translation>تعذّر الإصلاح</translation>
    </message>
    <message>
        <source>not_mkv_format</source>
        <translation>هذه الصيغة ليست mkv أو لا يمكن إصلاحها.</translation>
    </message>
    <message>
        <source>fix_black_screen</source>
        <translation>إصلاح الشاشة السوداء</translation>
    </message>
    <message>
        <source>unsupported</source>
        <translation>غير مدعوم</translation>
    </message>
    <message>
        <source>download_action</source>
        <translation>تنزيل</translation>
    </message>
    <message>
        <source>favorites</source>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>favorite_channels</source>
        <translation>القنوات المفضلة</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>الفئات</translation>
    </message>
    <message>
        <source>no_results_for</source>
        <translation>لا توجد نتائج لـ</translation>
    </message>
    <message>
        <source>no_channels</source>
        <translation>لا توجد قنوات</translation>
    </message>
    <message>
        <source>no_categories</source>
        <translation>لا توجد فئات</translation>
    </message>
    <message>
        <source>hold_ok_to_favorite</source>
        <translation>اضغط مطولاً على OK للإضافة إلى المفضلة</translation>
    </message>
    <message>
        <source>live</source>
        <translation>مباشر</translation>
    </message>
    <message>
        <source>change_channel</source>
        <translation>↑ ↓ تغيير القناة</translation>
    </message>
    <message>
        <source>live_tv</source>
        <translation>البث المباشر</translation>
    </message>
    <message>
        <source>live_badge</source>
        <translation>مباشر</translation>
    </message>
    <message>
        <source>live_channels_title</source>
        <translation>القنوات المباشرة</translation>
    </message>
    <message>
        <source>select_channel_to_play</source>
        <translation>اختر قناة لتشغيلها</translation>
    </message>
    <message>
        <source>rating</source>
        <translation>التقييم</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>play_trailer</source>
        <translation>تشغيل الإعلان</translation>
    </message>
    <message>
        <source>seasons</source>
        <translation>المواسم</translation>
    </message>
    <message>
        <source>episodes</source>
        <translation>الحلقات</translation>
    </message>
    <message>
        <source>watchlist</source>
        <translation>قائمة المشاهدة</translation>
    </message>
    <message>
        <source>no_content_available</source>
        <translation>لا يوجد محتوى متاح</translation>
    </message>
    <message>
        <source>season</source>
        <translation>الموسم</translation>
    </message>
    <message>
        <source>similar_content</source>
        <translation>محتوى مشابه</translation>
    </message>
    <message>
        <source>no_description_available</source>
        <translation>لا يوجد وصف متاح</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>الأفلام</translation>
    </message>
    <message>
        <source>episode_no</source>
        <translation>الحلقة رقم</translation>
    </message>
    <message>
        <source>filter_all</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>filter_5_stars</source>
        <translation>5 نجوم</translation>
    </message>
    <message>
        <source>filter_4_stars</source>
        <translation>4 نجوم</translation>
    </message>
    <message>
        <source>filter_3_stars</source>
        <translation>3 نجوم</translation>
    </message>
    <message>
        <source>filter_2_stars</source>
        <translation>نجمتان</translation>
    </message>
    <message>
        <source>filter_1_star</source>
        <translation>نجمة واحدة</translation>
    </message>
    <message>
        <source>movies</source>
        <translation>الأفلام</translation>
    </message>
    <message>
        <source>series</source>
        <translation>المسلسلات</translation>
    </message>
    <message>
        <source>silent_preview</source>
        <translation>صامت</translation>
    </message>
    <message>
        <source>no_recently_watched</source>
        <translation>لا توجد عناصر شوهدت مؤخراً</translation>
    </message>
    <message>
        <source>seasons_and_episodes</source>
        <translation>المواسم والحلقات</translation>
    </message>
    <message>
        <source>remove_watchlist</source>
        <translation>إزالة من قائمة المشاهدة</translation>
    </message>
    <message>
        <source>Search categories...</source>
        <translation>البحث في الفئات...</translation>
    </message>
    <message>
        <source>No categories</source>
        <translation>لا توجد فئات</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>القائمة</translation>
    </message>
    <message>
        <source>Hide/Show Sidebar</source>
        <translation>إخفاء/إظهار الشريط الجانبي</translation>
    </message>
    <message>
        <source>Search movies &amp; series...</source>
        <translation>ابحث عن الأفلام والمسلسلات...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>لا توجد نتائج</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>أدخل الرمز السري</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>الفلاتر</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>التقييم</translation>
    </message>
    <message>
        <source>top_navigation_bar</source>
        <translation>شريط التنقل العلوي</translation>
    </message>
    <message>
        <source>smart_preview_resume</source>
        <translation>الاستئناف الذكي من المعاينة</translation>
    </message>
    <message>
        <source>parental_control</source>
        <translation>الرقابة الأبوية</translation>
    </message>
    <message>
        <source>home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>general_settings</source>
        <translation>الإعدادات العامة</translation>
    </message>
    <message>
        <source>change_language</source>
        <translation>تغيير اللغة</translation>
    </message>
    <message>
        <source>hide_categories</source>
        <translation>إخفاء الفئات</translation>
    </message>
    <message>
        <source>subtitle_settings</source>
        <translation>إعدادات الترجمة</translation>
    </message>
    <message>
        <source>continue_watching</source>
        <translation>متابعة المشاهدة</translation>
    </message>
    <message>
        <source>content_filtering</source>
        <translation>تصفية المحتوى</translation>
    </message>
    <message>
        <source>manage_parental_controls</source>
        <translation>إدارة الرقابة الأبوية</translation>
    </message>
    <message>
        <source>locked_categories</source>
        <translation>الفئات المقفلة</translation>
    </message>
    <message>
        <source>account_information</source>
        <translation>معلومات الحساب</translation>
    </message>
    <message>
        <source>actions</source>
        <translation>الإجراءات</translation>
    </message>
    <message>
        <source>clear_cache</source>
        <translation>مسح الذاكرة المؤقتة</translation>
    </message>
    <message>
        <source>clear_watch_lists</source>
        <translation>مسح قوائم المشاهدة</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>expiry_date</source>
        <translation>تاريخ الانتهاء</translation>
    </message>
    <message>
        <source>remaining_days</source>
        <translation>الأيام المتبقية</translation>
    </message>
    <message>
        <source>select_language</source>
        <translation>اختر اللغة</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>الملف الشخصي</translation>
    </message>
    <message>
        <source>radio</source>
        <translation>الراديو</translation>
    </message>
    <message>
        <source>recommendations</source>
        <translation>التوصيات</translation>
    </message>
    <message>
        <source>External Video</source>
        <translation>فيديو خارجي</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>الملاحظات</translation>
    </message>
    <message>
        <source>background_color</source>
        <translation>لون الخلفية</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>شفاف</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>أسود</translation>
    </message>
    <message>
        <source>not_set</source>
        <translation>غير معيّن</translation>
    </message>
    <message>
        <source>no_categories_found</source>
        <translation>لم يتم العثور على فئات</translation>
    </message>
    <message>
        <source>select_folder</source>
        <translation>اختيار مجلد</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>السنة</translation>
    </message>
    <message>
        <source>attach_image</source>
        <translation>إرفاق صورة</translation>
    </message>
    <message>
        <source>image_size</source>
        <translation>حجم الصورة</translation>
    </message>
    <message>
        <source>send_feedback</source>
        <translation>إرسال الملاحظات</translation>
    </message>
    <message>
        <source>General</source>
        <translation>عام</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>الإعدادات العامة</translation>
    </message>
    <message>
        <source>Configure playback and app behaviors</source>
        <translation>ضبط التشغيل وسلوك التطبيق</translation>
    </message>
    <message>
        <source>UI Scale (Resolution)</source>
        <translation>حجم الواجهة (الدقة)</translation>
    </message>
    <message>
        <source>60% (Very Small)</source>
        <translation>60% (صغير جداً)</translation>
    </message>
    <message>
        <source>80% (Small)</source>
        <translation>80% (صغير)</translation>
    </message>
    <message>
        <source>100% (Default)</source>
        <translation>100% (افتراضي)</translation>
    </message>
    <message>
        <source>120% (Large)</source>
        <translation>120% (كبير)</translation>
    </message>
    <message>
        <source>150% (Very Large)</source>
        <translation>150% (كبير جداً)</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>صيغة البث</translation>
    </message>
    <message>
        <source>Toggle Continue Watching</source>
        <translation>إظهار متابعة المشاهدة</translation>
    </message>
    <message>
        <source>Show continue watching section</source>
        <translation>عرض قسم متابعة المشاهدة</translation>
    </message>
    <message>
        <source>toggle_recommendations</source>
        <translation>إظهار التوصيات</translation>
    </message>
    <message>
        <source>Hardware Decoding</source>
        <translation>فك الترميز بالعتاد</translation>
    </message>
    <message>
        <source>Enable hardware acceleration</source>
        <translation>تفعيل التسريع بالعتاد</translation>
    </message>
    <message>
        <source>Auto-play Next</source>
        <translation>التشغيل التلقائي للتالي</translation>
    </message>
    <message>
        <source>Automatically play next episode</source>
        <translation>تشغيل الحلقة التالية تلقائياً</translation>
    </message>
    <message>
        <source>EPG Time Shift</source>
        <translation>إزاحة توقيت دليل البرامج</translation>
    </message>
    <message>
        <source>Shift EPG time (Hours)</source>
        <translation>إزاحة توقيت دليل البرامج (بالساعات)</translation>
    </message>
    <message>
        <source>Advanced TMDB Filters</source>
        <translation>فلاتر TMDB المتقدمة</translation>
    </message>
    <message>
        <source>Enable local DB for advanced category filtering</source>
        <translation>تفعيل قاعدة البيانات المحلية للتصفية المتقدمة للفئات</translation>
    </message>
    <message>
        <source>Network Compatibility Mode</source>
        <translation>وضع توافق الشبكة</translation>
    </message>
    <message>
        <source>Enable this if you have trouble loading data</source>
        <translation>فعّل هذا الخيار إذا واجهت مشكلة في تحميل البيانات</translation>
    </message>
    <message>
        <source>Language Settings</source>
        <translation>إعدادات اللغة</translation>
    </message>
    <message>
        <source>Choose your preferred language</source>
        <translation>اختر لغتك المفضلة</translation>
    </message>
    <message>
        <source>Adjust subtitle appearance</source>
        <translation>ضبط مظهر الترجمة</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>الحجم</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>لون الخلفية</translation>
    </message>
    <message>
        <source>Content Filtering</source>
        <translation>تصفية المحتوى</translation>
    </message>
    <message>
        <source>Filter channels and media by keywords</source>
        <translation>تصفية القنوات والوسائط حسب الكلمات المفتاحية</translation>
    </message>
    <message>
        <source>Hide Categories</source>
        <translation>إخفاء الفئات</translation>
    </message>
    <message>
        <source>Select categories to hide</source>
        <translation>اختر الفئات المراد إخفاؤها</translation>
    </message>
    <message>
        <source>Hide All</source>
        <translation>إخفاء الكل</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>إظهار الكل</translation>
    </message>
    <message>
        <source>Lock All</source>
        <translation>قفل الكل</translation>
    </message>
    <message>
        <source>Unlock All</source>
        <translation>إلغاء قفل الكل</translation>
    </message>
    <message>
        <source>Parental Control</source>
        <translation>الرقابة الأبوية</translation>
    </message>
    <message>
        <source>Configure PIN and lock categories</source>
        <translation>إعداد رمز PIN وقفل الفئات</translation>
    </message>
    <message>
        <source>PIN Protection</source>
        <translation>الحماية برمز PIN</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>رمز PIN الحالي</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>تغيير رمز PIN</translation>
    </message>
    <message>
        <source>Locked Categories</source>
        <translation>الفئات المقفلة</translation>
    </message>
    <message>
        <source>Enter New PIN</source>
        <translation>أدخل رمز PIN الجديد</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>غير معيّن</translation>
    </message>
    <message>
        <source>Storage &amp; Cache</source>
        <translation>التخزين والذاكرة المؤقتة</translation>
    </message>
    <message>
        <source>Manage application storage</source>
        <translation>إدارة مساحة تخزين التطبيق</translation>
    </message>
    <message>
        <source>Clear Live TV Cache</source>
        <translation>مسح ذاكرة البث المباشر المؤقتة</translation>
    </message>
    <message>
        <source>Optimize live channels speed</source>
        <translation>تحسين سرعة القنوات المباشرة</translation>
    </message>
    <message>
        <source>Clear Movies Cache</source>
        <translation>مسح ذاكرة الأفلام المؤقتة</translation>
    </message>
    <message>
        <source>Optimize VOD speed</source>
        <translation>تحسين سرعة الفيديو حسب الطلب</translation>
    </message>
    <message>
        <source>Clear Series Cache</source>
        <translation>مسح ذاكرة المسلسلات المؤقتة</translation>
    </message>
    <message>
        <source>Optimize series speed</source>
        <translation>تحسين سرعة المسلسلات</translation>
    </message>
    <message>
        <source>Clear Watch Lists</source>
        <translation>مسح قوائم المشاهدة</translation>
    </message>
    <message>
        <source>Reset history</source>
        <translation>إعادة تعيين السجل</translation>
    </message>
    <message>
        <source>Account Information</source>
        <translation>معلومات الحساب</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>معلومات الحساب</translation>
    </message>
    <message>
        <source>Your subscription details</source>
        <translation>تفاصيل اشتراكك</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>تاريخ الانتهاء</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>غير محدود</translation>
    </message>
    <message>
        <source>Remaining Days</source>
        <translation>الأيام المتبقية</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>أيام</translation>
    </message>
    <message>
        <source>OS</source>
        <translation>نظام التشغيل</translation>
    </message>
    <message>
        <source>Cores</source>
        <translation>الأنوية</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>الذاكرة العشوائية</translation>
    </message>
    <message>
        <source>Low Memory Mode</source>
        <translation>وضع الذاكرة المنخفضة</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>مفعّل</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>معطّل</translation>
    </message>
    <message>
        <source>TMDB API</source>
        <translation>TMDB API</translation>
    </message>
    <message>
        <source>Fetch posters and metadata</source>
        <translation>جلب الملصقات والبيانات الوصفية</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Clear session and return to login</source>
        <translation>مسح الجلسة والعودة إلى تسجيل الدخول</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>البث المباشر</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>المسلسلات</translation>
    </message>
    <message>
        <source>Content Filter</source>
        <translation>فلتر المحتوى</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>التسجيلات</translation>
    </message>
    <message>
        <source>Select storage path for Live TV recordings</source>
        <translation>اختر مسار حفظ تسجيلات البث المباشر</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>اختيار مجلد</translation>
    </message>
    <message>
        <source>Recording Path</source>
        <translation>مسار التسجيل</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>لم يتم الاختيار</translation>
    </message>
    <message>
        <source>This is a subtitle preview</source>
        <translation>هذه معاينة للترجمة</translation>
    </message>
    <message>
        <source>No categories found</source>
        <translation>لم يتم العثور على فئات</translation>
    </message>
    <message>
        <source>top_navigation_bar_desc</source>
        <translation>يظهر بالسحب للأسفل أو بتمرير المؤشر على الحافة العلوية أو بزر الأعلى في جهاز التحكم. يختفي تلقائياً بعد بضع ثوانٍ.</translation>
    </message>
    <message>
        <source>smart_preview_resume_desc</source>
        <translation>استئناف التشغيل بملء الشاشة من الموضع نفسه الذي وصلت إليه في معاينة الحلقة</translation>
    </message>
    <message>
        <source>toggle_tmdb_api</source>
        <translation>تفعيل TMDB API</translation>
    </message>
    <message>
        <source>load_on_demand</source>
        <translation>التحميل عند الطلب</translation>
    </message>
    <message>
        <source>parental_control_section</source>
        <translation>الرقابة الأبوية</translation>
    </message>
    <message>
        <source>pin_protection</source>
        <translation>الحماية برمز PIN</translation>
    </message>
    <message>
        <source>enter_pin_code</source>
        <translation>أدخل رمز PIN</translation>
    </message>
    <message>
        <source>select_categories_to_hide</source>
        <translation>اختر الفئات المراد إخفاؤها</translation>
    </message>
    <message>
        <source>updating_categories</source>
        <translation>جارٍ التحديث...</translation>
    </message>
    <message>
        <source>categories_updated</source>
        <translation>تم تحديث الفئات بنجاح</translation>
    </message>
    <message>
        <source>no_recommendations</source>
        <translation>لا توجد توصيات متاحة</translation>
    </message>
    <message>
        <source>expiry_label</source>
        <translation>الانتهاء:</translation>
    </message>
    <message>
        <source>remaining_days_label</source>
        <translation>الأيام المتبقية:</translation>
    </message>
    <message>
        <source>enter_pin</source>
        <translation>أدخل رمز PIN</translation>
    </message>
    <message>
        <source>incorrect_pin</source>
        <translation>رمز PIN غير صحيح</translation>
    </message>
    <message>
        <source>epg_time_shift</source>
        <translation>إزاحة توقيت دليل البرامج</translation>
    </message>
    <message>
        <source>tmdb_attribution</source>
        <translation>يستخدم هذا المنتج واجهة TMDB API لكنه غير معتمد أو مصدَّق من TMDB.</translation>
    </message>
    <message>
        <source>recording_space_warning</source>
        <translation>يرجى التأكد من توفر مساحة تخزين كافية قبل التسجيل.</translation>
    </message>
    <message>
        <source>content_filter_hint</source>
        <translation>أدخل كلمات مفتاحية مفصولة بفواصل (مثل: أخبار، بالغين، تجربة)</translation>
    </message>
    <message>
        <source>current_pin</source>
        <translation>رمز PIN الحالي</translation>
    </message>
    <message>
        <source>change_pin</source>
        <translation>تغيير رمز PIN</translation>
    </message>
    <message>
        <source>show_recommendations_desc</source>
        <translation>عرض قسم التوصيات في الشاشة الرئيسية</translation>
    </message>
    <message>
        <source>enter_keywords_comma_separated</source>
        <translation>أدخل كلمات مفتاحية مفصولة بفواصل (مثل: أخبار، بالغين، تجربة)</translation>
    </message>
    <message>
        <source>filter_keywords_hint</source>
        <translation>أخبار، رياضة، ...</translation>
    </message>
    <message>
        <source>scan_qr_to_copy_device_id</source>
        <translation>امسح رمز QR بكاميرا هاتفك لنسخ معرّف الجهاز</translation>
    </message>
    <message>
        <source>device_id_copied</source>
        <translation>تم نسخ معرّف الجهاز إلى الحافظة</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>التنزيلات</translation>
    </message>
    <message>
        <source>Scheduled Recordings</source>
        <translation>التسجيلات المجدولة</translation>
    </message>
    <message>
        <source>downloads</source>
        <translation>التنزيلات</translation>
    </message>
    <message>
        <source>recording_path</source>
        <translation>مسار التسجيل</translation>
    </message>
    <message>
        <source>add_schedule</source>
        <translation>إضافة جدولة</translation>
    </message>
    <message>
        <source>Add Scheduled Recording</source>
        <translation>إضافة تسجيل مجدول</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>اختر الفئة</translation>
    </message>
    <message>
        <source>Select Channel</source>
        <translation>اختر القناة</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>وقت البدء</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>وقت الانتهاء</translation>
    </message>
    <message>
        <source>Pick Time</source>
        <translation>اختر الوقت</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>اختر...</translation>
    </message>
    <message>
        <source>Please select a channel</source>
        <translation>يرجى اختيار قناة</translation>
    </message>
    <message>
        <source>Please select start and end times</source>
        <translation>يرجى اختيار وقتي البدء والانتهاء</translation>
    </message>
    <message>
        <source>End time must be after start time</source>
        <translation>يجب أن يكون وقت الانتهاء بعد وقت البدء</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>حذف الجدولة</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>اليوم</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>الشهر</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>الساعة</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>الدقيقة</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this scheduled recording?</source>
        <translation>هل أنت متأكد من حذف هذا التسجيل المجدول؟</translation>
    </message>
    <message>
        <source>android_bg_record_warning</source>
        <translation>ملاحظة لمستخدمي أندرويد: قد يوقف النظام التسجيل في الخلفية مؤقتاً لتوفير البطارية إذا أُغلق التطبيق بالكامل. لضمان النتائج، أبقِ التطبيق مفتوحاً.</translation>
    </message>
    <message>
        <source>casting_to</source>
        <translation>جارٍ البث إلى</translation>
    </message>
    <message>
        <source>rescan</source>
        <translation>إعادة البحث</translation>
    </message>
    <message>
        <source>searching_devices</source>
        <translation>جارٍ البحث عن أجهزة التلفاز على شبكة Wi-Fi...</translation>
    </message>
    <message>
        <source>no_cast_devices</source>
        <translation>لم يتم العثور على أجهزة تلفاز. تأكد من اتصال التلفاز والهاتف بشبكة Wi-Fi نفسها.</translation>
    </message>
    <message>
        <source>disconnect_cast</source>
        <translation>قطع الاتصال</translation>
    </message>
    <message>
        <source>resume_locally</source>
        <translation>المتابعة على الهاتف</translation>
    </message>
    <message>
        <source>this_device_info</source>
        <translation>معلومات هذا الجهاز</translation>
    </message>
    <message>
        <source>sync_direction</source>
        <translation>اتجاه المزامنة</translation>
    </message>
    <message>
        <source>this_device</source>
        <translation>هذا الجهاز</translation>
    </message>
    <message>
        <source>target_device</source>
        <translation>الجهاز الهدف</translation>
    </message>
    <message>
        <source>change_direction</source>
        <translation>تغيير الاتجاه</translation>
    </message>
    <message>
        <source>target_device_credentials</source>
        <translation>بيانات الجهاز الهدف</translation>
    </message>
    <message>
        <source>sync_mode</source>
        <translation>وضع المزامنة</translation>
    </message>
    <message>
        <source>start_sync_now</source>
        <translation>ابدأ المزامنة الآن</translation>
    </message>
    <message>
        <source>enter_pin_for_zelto_connect</source>
        <translation>أدخل رمز PIN الأمني لـ Zelto Connect</translation>
    </message>
    <message>
        <source>cross_device_sync</source>
        <translation>المزامنة بين الأجهزة</translation>
    </message>
    <message>
        <source>target_ip_address</source>
        <translation>عنوان IP للجهاز الهدف</translation>
    </message>
    <message>
        <source>target_pin</source>
        <translation>رمز PIN الأمني</translation>
    </message>
    <message>
        <source>sync_items</source>
        <translation>البيانات المراد مزامنتها</translation>
    </message>
    <message>
        <source>user_accounts_sync</source>
        <translation>حسابات المستخدمين وقوائم التشغيل</translation>
    </message>
    <message>
        <source>user_accounts_sync_desc</source>
        <translation>أكواد Xtream وقوائم M3U وبيانات الدخول</translation>
    </message>
    <message>
        <source>continue_watching_sync</source>
        <translation>متابعة المشاهدة والتقدم</translation>
    </message>
    <message>
        <source>continue_watching_sync_desc</source>
        <translation>استئناف مشاهدة الأفلام والحلقات</translation>
    </message>
    <message>
        <source>favorites_sync</source>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>favorites_sync_desc</source>
        <translation>القنوات والأفلام والمسلسلات المفضلة</translation>
    </message>
    <message>
        <source>category_filters_sync</source>
        <translation>فلاتر الفئات والفئات المخفية</translation>
    </message>
    <message>
        <source>category_filters_sync_desc</source>
        <translation>الفئات المخفية وترتيب المجلدات</translation>
    </message>
    <message>
        <source>app_settings_sync</source>
        <translation>إعدادات التطبيق والمشغّل</translation>
    </message>
    <message>
        <source>app_settings_sync_desc</source>
        <translation>حجم الواجهة واللغة وتفضيلات المشغّل</translation>
    </message>
    <message>
        <source>api_keys_sync</source>
        <translation>مفاتيح API والذكاء الاصطناعي</translation>
    </message>
    <message>
        <source>api_keys_sync_desc</source>
        <translation>مفاتيح OpenSubtitles و Gemini AI</translation>
    </message>
    <message>
        <source>radio_stations_sync</source>
        <translation>محطات الراديو</translation>
    </message>
    <message>
        <source>radio_stations_sync_desc</source>
        <translation>المحطات المضافة يدوياً والمفضلة</translation>
    </message>
    <message>
        <source>merge_mode</source>
        <translation>الدمج مع الموجود</translation>
    </message>
    <message>
        <source>merge_mode_desc</source>
        <translation>يضيف العناصر الجديدة بأمان دون حذف البيانات الحالية</translation>
    </message>
    <message>
        <source>replace_mode</source>
        <translation>استبدال كامل</translation>
    </message>
    <message>
        <source>replace_mode_desc</source>
        <translation>يستبدل البيانات لتطابق الجهاز المصدر بنسبة 100%</translation>
    </message>
    <message>
        <source>syncing</source>
        <translation>جارٍ المزامنة...</translation>
    </message>
    <message>
        <source>sync_success_title</source>
        <translation>اكتملت المزامنة</translation>
    </message>
    <message>
        <source>sync_success_desc</source>
        <translation>تمت مزامنة البيانات المحددة بنجاح.</translation>
    </message>
    <message>
        <source>sync_failed_title</source>
        <translation>فشلت المزامنة</translation>
    </message>
    <message>
        <source>accounts_synced</source>
        <translation>الحسابات</translation>
    </message>
    <message>
        <source>watchlist_synced</source>
        <translation>عناصر قائمة المشاهدة</translation>
    </message>
    <message>
        <source>favorites_synced</source>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>settings_synced</source>
        <translation>تم تحديث الإعدادات</translation>
    </message>
    <message>
        <source>api_keys_synced</source>
        <translation>تم تحديث مفاتيح API</translation>
    </message>
    <message>
        <source>checking_device_connection</source>
        <translation>جارٍ التحقق من اتصال الجهاز...</translation>
    </message>
    <message>
        <source>verifying_security_pin</source>
        <translation>جارٍ التحقق من رمز PIN الأمني...</translation>
    </message>
    <message>
        <source>transferring_encrypted_data</source>
        <translation>جارٍ نقل البيانات المشفّرة...</translation>
    </message>
    <message>
        <source>sync_completed_stage</source>
        <translation>اكتملت المزامنة بنجاح!</translation>
    </message>
    <message>
        <source>show_qr_code</source>
        <translation>عرض رمز QR</translation>
    </message>
    <message>
        <source>qr_code_sync_tip</source>
        <translation>امسح رمز QR هذا بكاميرا هاتفك لعرض عنوان IP ورمز PIN للاتصال بسرعة</translation>
    </message>
    <message>
        <source>auto_discover_devices</source>
        <translation>اكتشاف الأجهزة تلقائياً</translation>
    </message>
    <message>
        <source>searching_devices_network</source>
        <translation>جارٍ البحث في شبكة Wi-Fi المحلية...</translation>
    </message>
    <message>
        <source>no_devices_found_network</source>
        <translation>لم يتم العثور على أجهزة Zelto Connect على الشبكة المحلية.</translation>
    </message>
    <message>
        <source>import_from_target</source>
        <translation>الاستيراد إلى هذا الجهاز</translation>
    </message>
    <message>
        <source>import_from_target_desc</source>
        <translation>نسخ الحسابات والبيانات من الجهاز الهدف إلى هنا</translation>
    </message>
    <message>
        <source>export_to_target</source>
        <translation>الإرسال من هذا الجهاز</translation>
    </message>
    <message>
        <source>export_to_target_desc</source>
        <translation>إرسال الحسابات والبيانات من هنا إلى الجهاز الهدف</translation>
    </message>
    <message>
        <source>sync_guide_title</source>
        <translation>كيف تعمل المزامنة بين الأجهزة</translation>
    </message>
    <message>
        <source>sync_guide_tip_1</source>
        <translation>يجب أن يكون الجهازان (الكمبيوتر والهاتف) متصلين بشبكة Wi-Fi نفسها.</translation>
    </message>
    <message>
        <source>sync_guide_tip_2</source>
        <translation>تبدأ المزامنة من جهاز واحد فقط. لا حاجة لتسجيل عناوين IP على الجهازين!</translation>
    </message>
    <message>
        <source>sync_guide_tip_3</source>
        <translation>للنسخ من الكمبيوتر إلى الهاتف: اختر على هاتفك "الاستيراد إلى هذا الجهاز"، ثم اضغط "اكتشاف تلقائي" أو "مسح QR"، ثم اضغط "ابدأ المزامنة الآن".</translation>
    </message>
    <message>
        <source>sync_guide_tip_4</source>
        <translation>وضع الدمج يضيف قوائم التشغيل بأمان دون حذف الموجودة. وضع الاستبدال يستبدل كل شيء.</translation>
    </message>
    <message>
        <source>device_ready</source>
        <translation>متصل وجاهز</translation>
    </message>
    <message>
        <source>discovered_devices</source>
        <translation>الأجهزة المكتشفة:</translation>
    </message>
    <message>
        <source>ai_assistant</source>
        <translation>المساعد الذكي</translation>
    </message>
    <message>
        <source>ai_settings</source>
        <translation>إعدادات الذكاء الاصطناعي</translation>
    </message>
    <message>
        <source>ai_key_missing</source>
        <translation>يرجى إعداد مفتاح Gemini API في إعدادات الذكاء الاصطناعي.</translation>
    </message>
    <message>
        <source>ai_connection_error</source>
        <translation>خطأ في الاتصال بخدمة الذكاء الاصطناعي.</translation>
    </message>
    <message>
        <source>ai_connection_failed</source>
        <translation>تعذّر الوصول إلى خدمة الذكاء الاصطناعي.</translation>
    </message>
    <message>
        <source>ai_family_check</source>
        <translation>فحص الأمان العائلي</translation>
    </message>
    <message>
        <source>ai_chat_hint</source>
        <translation>اسأل عن فيلم، أو استخدام التطبيق...</translation>
    </message>
    <message>
        <source>ai_save_key</source>
        <translation>حفظ المفتاح</translation>
    </message>
    <message>
        <source>ai_clear_key</source>
        <translation>مسح المفتاح</translation>
    </message>
    <message>
        <source>ai_key_hint</source>
        <translation>أدخل مفتاح Gemini API الخاص بك</translation>
    </message>
    <message>
        <source>ai_clear_cache</source>
        <translation>مسح ذاكرة المساعد الذكي</translation>
    </message>
    <message>
        <source>ai_cache_cleared</source>
        <translation>تم مسح ذاكرة الذكاء الاصطناعي بنجاح</translation>
    </message>
    <message>
        <source>ai_key_saved</source>
        <translation>تم حفظ المفتاح بنجاح</translation>
    </message>
    <message>
        <source>ai_key_cleared</source>
        <translation>تم مسح المفتاح والعودة للوضع المجاني</translation>
    </message>
    <message>
        <source>ai_settings_desc</source>
        <translation>إعداد المساعد الذكي لتوصيات الأفلام وفحوص الأمان العائلي.</translation>
    </message>
    <message>
        <source>ai_not_suitable</source>
        <translation>غير مناسب للعائلة</translation>
    </message>
    <message>
        <source>ai_suitable</source>
        <translation>مناسب للعائلة</translation>
    </message>
    <message>
        <source>ai_needs_guidance</source>
        <translation>يحتاج إلى إشراف الوالدين</translation>
    </message>
    <message>
        <source>ai_safety_error</source>
        <translation>خطأ في فحص الأمان</translation>
    </message>
    <message>
        <source>ai_response_blocked</source>
        <translation>قام نموذج الذكاء الاصطناعي بحظر الرد أو إرجاع استجابة فارغة. يرجى المحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>ai_suggest_1</source>
        <translation>رشح لي أفضل 3 أفلام أكشن في السنتين الأخيرة.</translation>
    </message>
    <message>
        <source>ai_suggest_2</source>
        <translation>ما هي الأعلى تقييماً في مسلسلات الغموض والدراما؟</translation>
    </message>
    <message>
        <source>ai_suggest_3</source>
        <translation>أريد اقتراحات لأفلام كوميدية عائلية ممتعة.</translation>
    </message>
    <message>
        <source>ai_suggest_4</source>
        <translation>رشح لي 3 مسلسلات خيال علمي تستحق المشاهدة.</translation>
    </message>
    <message>
        <source>ai_suggest_5</source>
        <translation>ما هي أفضل أفلام الرعب النفسي؟</translation>
    </message>
    <message>
        <source>ai_suggest_6</source>
        <translation>أعطني قائمة بأفضل الأفلام الرومانسية الكلاسيكية.</translation>
    </message>
    <message>
        <source>ai_save_settings</source>
        <translation>حفظ الإعدادات</translation>
    </message>
    <message>
        <source>ai_test_connection</source>
        <translation>فحص الاتصال</translation>
    </message>
    <message>
        <source>ai_clear_settings</source>
        <translation>مسح الإعدادات</translation>
    </message>
    <message>
        <source>ai_select_provider</source>
        <translation>اختيار المزود</translation>
    </message>
    <message>
        <source>ai_api_key</source>
        <translation>مفتاح API</translation>
    </message>
    <message>
        <source>ai_selected_model</source>
        <translation>النموذج المحدد</translation>
    </message>
    <message>
        <source>ai_get_free_key</source>
        <translation>احصل على مفتاح مجاني من</translation>
    </message>
    <message>
        <source>radio_stations</source>
        <translation>محطات الراديو</translation>
    </message>
    <message>
        <source>search_radio_station</source>
        <translation>البحث عن محطة راديو</translation>
    </message>
    <message>
        <source>remove_station</source>
        <translation>إزالة المحطة</translation>
    </message>
    <message>
        <source>update_available</source>
        <translation>تحديث متوفر</translation>
    </message>
    <message>
        <source>update_new_version</source>
        <translation>يتوفر إصدار جديد!</translation>
    </message>
    <message>
        <source>update_latest_version</source>
        <translation>أحدث إصدار:</translation>
    </message>
    <message>
        <source>update_release_notes</source>
        <translation>ملاحظات الإصدار:</translation>
    </message>
    <message>
        <source>update_later</source>
        <translation>لاحقًا</translation>
    </message>
    <message>
        <source>update_now</source>
        <translation>حدّث الآن</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>تنزيل</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>تسجيل</translation>
    </message>
    <message>
        <source>Sync Live</source>
        <translation>مزامنة البث المباشر</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>ملء الشاشة</translation>
    </message>
    <message>
        <source>Exit Fullscreen</source>
        <translation>إنهاء ملء الشاشة</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>نسبة العرض إلى الارتفاع</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>التالي: %1</translation>
    </message>
    <message>
        <source>next</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>please_enter_name</source>
        <translation>يرجى إدخال اسم</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Please enter an API Key</source>
        <translation>يرجى إدخال مفتاح API</translation>
    </message>
    <message>
        <source>Please enter an API Key first</source>
        <translation>يرجى إدخال مفتاح API أولاً</translation>
    </message>
    <message>
        <source>Testing connection...</source>
        <translation>جارٍ فحص الاتصال...</translation>
    </message>
    <message>
        <source>Response from </source>
        <translation>الرد من </translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>مفتاح API</translation>
    </message>
    <message>
        <source>Selected Model</source>
        <translation>النموذج المختار</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>العنوان الأساسي</translation>
    </message>
    <message>
        <source>Connection Successful</source>
        <translation>تم الاتصال بنجاح</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>فشل الاتصال</translation>
    </message>
    <message>
        <source>Violence &amp; Gore: </source>
        <translation>العنف والدموية: </translation>
    </message>
    <message>
        <source>Nudity &amp; Sexual Content: </source>
        <translation>العري والمحتوى الجنسي: </translation>
    </message>
    <message>
        <source>Profanity &amp; Language: </source>
        <translation>الألفاظ واللغة: </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>تم بنجاح</translation>
    </message>
    <message>
        <source>Select Voice Language</source>
        <translation>اختر لغة الصوت</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>غير متاح</translation>
    </message>
    <message>
        <source>Change Voice Language</source>
        <translation>تغيير لغة الصوت</translation>
    </message>
    <message>
        <source>Speech recognition not available on this device</source>
        <translation>التعرف على الكلام غير متاح على هذا الجهاز</translation>
    </message>
    <message>
        <source>next_episode_in_seconds</source>
        <translation>يبدأ خلال @seconds ث</translation>
    </message>
    <message>
        <source>next_episode_starting</source>
        <translation>جارٍ البدء…</translation>
    </message>
    <message>
        <source>favorite_added</source>
        <translation>@name: تمت الإضافة إلى المفضلة ⭐</translation>
    </message>
    <message>
        <source>favorite_removed</source>
        <translation>@name: تمت الإزالة من المفضلة</translation>
    </message>
    <message>
        <source>feedback_heading</source>
        <translation>نحن نهتم برأيك وملاحظاتك لتحسين التطبيق</translation>
    </message>
    <message>
        <source>feedback_name_label</source>
        <translation>الاسم (اختياري)</translation>
    </message>
    <message>
        <source>feedback_email_label</source>
        <translation>البريد الإلكتروني (اختياري)</translation>
    </message>
    <message>
        <source>feedback_message_label</source>
        <translation>رسالتك (مطلوب)</translation>
    </message>
    <message>
        <source>feedback_remove_image</source>
        <translation>حذف الصورة</translation>
    </message>
    <message>
        <source>feedback_message_required</source>
        <translation>يرجى كتابة رسالتك قبل الإرسال</translation>
    </message>
    <message>
        <source>feedback_image_size</source>
        <translation>حجم الصورة:</translation>
    </message>
    <message>
        <source>feedback_image_too_large</source>
        <translation>حجم الصورة يتجاوز 5 ميجابايت، يرجى المحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>feedback_image_unreadable</source>
        <translation>تعذر فتح الصورة. يرجى اختيار صورة أخرى.</translation>
    </message>
    <message>
        <source>feedback_sent</source>
        <translation>تم إرسال رسالتك بنجاح! شكراً لملاحظاتك.</translation>
    </message>
    <message>
        <source>feedback_send_failed</source>
        <translation>تعذر إرسال رسالتك. يرجى التحقق من الاتصال بالإنترنت والمحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>ai_clipboard_empty</source>
        <translation>الحافظة فارغة من النصوص والصور</translation>
    </message>
    <message>
        <source>ai_clear_chat</source>
        <translation>مسح المحادثة</translation>
    </message>
    <message>
        <source>ai_copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>ai_paste</source>
        <translation>لصق</translation>
    </message>
    <message>
        <source>ai_paste_tip</source>
        <translation>لصق نص أو صورة</translation>
    </message>
    <message>
        <source>ai_attach_image</source>
        <translation>إرفاق صورة</translation>
    </message>
    <message>
        <source>ai_suggested_questions</source>
        <translation>أسئلة مقترحة</translation>
    </message>
    <message>
        <source>ai_confirm_clear</source>
        <translation>تأكيد المسح</translation>
    </message>
    <message>
        <source>ai_confirm_clear_question</source>
        <translation>هل أنت متأكد أنك تريد مسح جميع المحادثات؟</translation>
    </message>
    <message>
        <source>ai_why_own_key</source>
        <translation>لماذا أحتاج مفتاح API خاص بي؟</translation>
    </message>
    <message>
        <source>ai_why_own_key_answer</source>
        <translation>المفتاح المجاني الافتراضي المدمج في التطبيق مشترك بين جميع المستخدمين، وقد يتوقف المساعد الذكي عن العمل إذا وصل التطبيق للحد الأقصى المسموح به من الطلبات.
إنشائك لمفتاحك الخاص يضمن لك عمل المساعد دائماً وبدون أي انقطاع! يمكن الاختيار من بين عدة مزودين مجانيين.</translation>
    </message>
    <message>
        <source>ai_local_server_note</source>
        <translation>ملاحظة: إذا كان السيرفر على جهاز آخر متصل بالشبكة (أو تتصل من الهاتف)، استبدل كلمة localhost بـ عنوان IP الخاص بذلك الجهاز.</translation>
    </message>
    <message>
        <source>ai_error_timeout</source>
        <translation>انتهت مهلة الانتظار (45 ثانية) دون رد من خادم الذكاء الاصطناعي. يرجى إعادة المحاولة.</translation>
    </message>
    <message>
        <source>ai_quota_title</source>
        <translation>تنبيه الحصة الافتراضية</translation>
    </message>
    <message>
        <source>ai_quota_message</source>
        <translation>تم الوصول للحد الأقصى للخدمة الافتراضية وتم التحويل التلقائي للخدمة البديلة. يرجى إضافة مفتاحك الخاص في الإعدادات لتجنب أي انقطاع.</translation>
    </message>
    <message>
        <source>ai_chat_error</source>
        <translation>عذراً، حدث خطأ أثناء محاولة معالجة طلبك.

**تفاصيل الخطأ التقني:**</translation>
    </message>
    <message>
        <source>ai_model_too_large</source>
        <translation>الموديل المحلي الذي اخترته ضخم جداً ويستهلك كل ذاكرة الجهاز (RAM/VRAM) مما أدى لانهياره. يرجى استخدام موديل أصغر حجماً (مثل 8B أو 7B) في الإعدادات.</translation>
    </message>
    <message>
        <source>ai_error_slow_server</source>
        <translation>استغرق خادم الذكاء الاصطناعي وقتاً أطول من المعتاد في معالجة الطلب (Request Timeout). يرجى إعادة المحاولة، أو إدخال مفتاح Gemini مجاني في الإعدادات للاتصال المباشر.</translation>
    </message>
    <message>
        <source>ai_error_firewall</source>
        <translation>فشل الاتصال بسبب قيود جدار الحماية للشبكة (رمز الخطأ: @code).</translation>
    </message>
    <message>
        <source>ai_error_proxy_busy</source>
        <translation>السيرفر الوسيط واجه ضغطاً أو تأخيراً مؤقتاً (رمز الخطأ: @code). يرجى إعادة المحاولة.</translation>
    </message>
    <message>
        <source>ai_error_provider_busy</source>
        <translation>مزود الذكاء الاصطناعي يعاني من ضغط حالياً. يرجى المحاولة بعد قليل.</translation>
    </message>
    <message>
        <source>ai_error_details</source>
        <translation>التفاصيل:</translation>
    </message>
    <message>
        <source>ai_error_model_unavailable</source>
        <translation>الخدمة غير متاحة حالياً. يرجى التأكد من اسم الموديل في الإعدادات.</translation>
    </message>
    <message>
        <source>ai_error_status</source>
        <translation>حدث خطأ في الاتصال بالذكاء الاصطناعي (رمز الخطأ: @code).</translation>
    </message>
    <message>
        <source>microphone_permission_required</source>
        <translation>إذن الميكروفون مطلوب لتفعيل البحث الصوتي</translation>
    </message>
    <message>
        <source>no_playlist_added</source>
        <translation>لا توجد قائمة تشغيل. يرجى إضافة الوسائط من الموقع.</translation>
    </message>
    <message>
        <source>logout_and_exit_question</source>
        <translation>هل تريد تسجيل الخروج وإغلاق التطبيق؟</translation>
    </message>
    <message>
        <source>channels_load_failed</source>
        <translation>فشل تحميل القنوات</translation>
    </message>
    <message>
        <source>retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>display_mode_fill</source>
        <translation>ملء الشاشة</translation>
    </message>
    <message>
        <source>display_mode_natural</source>
        <translation>16:9 (طبيعي)</translation>
    </message>
    <message>
        <source>display_mode</source>
        <translation>وضع العرض</translation>
    </message>
    <message>
        <source>playlist_decryption_failed</source>
        <translation>فشل في فك تشفير بيانات الـ Playlist</translation>
    </message>
    <message>
        <source>login_unreachable</source>
        <translation>تعذر الاتصال بالخادم. يرجى التأكد من صحة الرابط (Server URL) ومن توفر اتصال بالإنترنت.</translation>
    </message>
    <message>
        <source>login_refused</source>
        <translation>بيانات الدخول غير صحيحة (اسم المستخدم أو كلمة المرور).</translation>
    </message>
    <message>
        <source>login_failed_try_again</source>
        <translation>حدث خطأ أثناء تسجيل الدخول. يرجى التأكد من صحة البيانات والمحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>profile_update_failed</source>
        <translation>تعذر تحديث بيانات الحساب. يرجى التحقق من الاتصال بالإنترنت.</translation>
    </message>
    <message>
        <source>activate_user_failed</source>
        <translation>فشل تفعيل المستخدم:</translation>
    </message>
    <message>
        <source>add_new_user</source>
        <translation>إضافة مستخدم جديد</translation>
    </message>
    <message>
        <source>invalid_url_title</source>
        <translation>رابط غير صالح</translation>
    </message>
    <message>
        <source>check_server_url</source>
        <translation>يرجى التأكد من رابط السيرفر وتعديله</translation>
    </message>
    <message>
        <source>no_url</source>
        <translation>لا يوجد رابط</translation>
    </message>
    <message>
        <source>choose_file</source>
        <translation>اختر ملف</translation>
    </message>
    <message>
        <source>radio_stations_unreachable</source>
        <translation>تعذر تحميل المحطات الإذاعية. تحقق من الاتصال بالإنترنت ثم اختر إعادة المحاولة.</translation>
    </message>
    <message>
        <source>radio_search_unreachable</source>
        <translation>تعذر الوصول إلى دليل المحطات للبحث. تحقق من الاتصال بالإنترنت ثم اختر إعادة المحاولة.</translation>
    </message>
    <message>
        <source>cast_no_network</source>
        <translation>لا توجد شبكة متاحة للبحث عن أجهزة التلفاز. صِل هذا الجهاز بشبكة المنزل (Wi-Fi أو كابل) ثم اختر إعادة البحث.</translation>
    </message>
    <message>
        <source>provider_code_network_error</source>
        <translation>تعذر الوصول إلى خدمة المزود. تحقق من الاتصال بالإنترنت وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>voice_language_not_spoken</source>
        <translation>الإدخال الصوتي غير متاح بهذه اللغة على هذا الجهاز. اللغات المفهومة: @languages.</translation>
    </message>
    <message>
        <source>voice_languages_spoken</source>
        <translation>اللغات التي يفهمها الإدخال الصوتي: @languages</translation>
    </message>
    <message>
        <source>sync_no_devices_found</source>
        <translation>لم يتم العثور على أجهزة. افتح Zelto Connect على الجهاز الآخر في الشبكة نفسها، أو أدخل عنوان IP ورمز PIN الخاصين به أدناه.</translation>
    </message>
    <message>
        <source>16:9 Natural</source>
        <translation>16:9 طبيعي</translation>
    </message>
    <message>
        <source>All Channels</source>
        <translation>جميع القنوات</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Back to Categories</source>
        <translation>العودة إلى الفئات</translation>
    </message>
    <message>
        <source>Back to Dashboard</source>
        <translation>العودة إلى الرئيسية</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Enter PIN Code</source>
        <translation>أدخل رمز PIN</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>Fill Screen</source>
        <translation>ملء الشاشة</translation>
    </message>
    <message>
        <source>Live Channels</source>
        <translation>القنوات المباشرة</translation>
    </message>
    <message>
        <source>No channels</source>
        <translation>لا توجد قنوات</translation>
    </message>
    <message>
        <source>No results for</source>
        <translation>لا توجد نتائج لـ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Recently Watched</source>
        <translation>شوهدت مؤخراً</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>جارٍ إعادة الاتصال...</translation>
    </message>
    <message>
        <source>Search channels...</source>
        <translation>البحث في القنوات...</translation>
    </message>
    <message>
        <source>Select a channel to play</source>
        <translation>اختر قناة للتشغيل</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>بث مباشر</translation>
    </message>
    <message>
        <source>section_unavailable</source>
        <translation>تعذّر تشغيل هذا القسم. أعد تشغيل المشغّل للمحاولة مرة أخرى.</translation>
    </message>
</context>
</TS>

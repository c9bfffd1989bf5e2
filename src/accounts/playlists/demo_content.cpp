/*
 * Builds the data of demo mode from constants, with no file or network access. The channels sit in
 * a constexpr table of C strings, and demoLiveChannels turns each row into a PlaylistEntry in
 * table order. buildDemoUser fills the account record separately and shares no state with the
 * table.
 */
#include "accounts/playlists/demo_content.h"

namespace {
struct DemoChannel
{
    // Written out by hand, not derived from address, title and group as PlaylistEntry::create
    // does. Entries compare by id alone, so ids must stay unique here, and changing one makes a
    // different entry even if the stream is the same.
    const char *id;
    const char *title;
    const char *category;
    const char *description;
    const char *streamUrl;
    const char *logo;
};

// Public free-to-air HLS streams published by the broadcasters themselves.
constexpr DemoChannel demoChannels[] = {
    {"public_live_1", "Big Buck Bunny 24/7 Live", "Live Demo Channels",
     "Blender Foundation 24/7 Live Test Stream (HLS)", "https://test-streams.mux.dev/x36xhzz/x36xhzz.m3u8",
     "https://upload.wikimedia.org/wikipedia/commons/c/c5/Big_buck_bunny_poster_big.jpg"},
    {"public_live_ar_1", "الجزيرة الإخبارية (Al Jazeera)", "Arabic News",
     "Al Jazeera Arabic Official Public Live HD Stream", "https://live-hls-web-aja.getaj.net/AJA/index.m3u8",
     "https://upload.wikimedia.org/wikipedia/en/f/f2/Aljazeera_eng.svg"},
    {"public_live_ar_2", "الجزيرة مباشر (Al Jazeera Mubasher)", "Arabic News",
     "Al Jazeera Mubasher 24/7 Official Free-To-Air Live Stream", "https://live-hls-web-ajm.getaj.net/AJM/index.m3u8",
     "https://upload.wikimedia.org/wikipedia/commons/5/5d/Al_Jazeera_Mubasher_logo.png"},
    {"public_live_ar_3", "العربية (Al Arabiya)", "Arabic News", "Al Arabiya News Official Public Broadcast Stream",
     "https://live.alarabiya.net/alarabiapublish/alarabiya.smil/playlist.m3u8",
     "https://upload.wikimedia.org/wikipedia/commons/3/3b/Al_Arabiya_logo.svg"},
    {"public_live_ar_4", "سكاي نيوز عربية (Sky News Arabia)", "Arabic News",
     "Sky News Arabia Official Free-To-Air HLS Stream", "https://stream.skynewsarabia.com/hls/sna.m3u8",
     "https://upload.wikimedia.org/wikipedia/commons/8/8c/Sky_News_Arabia_logo.png"},
    {"public_live_ar_5", "تي آر تي عربي (TRT Arabi)", "Arabic News", "TRT Arabi Official Free Public Live Stream",
     "https://tv-trtarabi.medya.trt.com.tr/master.m3u8",
     "https://upload.wikimedia.org/wikipedia/commons/2/2c/TRT_Arabi_logo.png"},
};
} // namespace

namespace DemoContent {

User buildDemoUser(const QString &name)
{
    User user;
    user.id = demoUserId;
    // The one value the caller supplies; the other fields set here are fixed, and those not set
    // keep User's defaults.
    user.name = name;
    user.username = QStringLiteral("demo");
    user.url = QString::fromLatin1(demoServiceBaseUrl);
    user.sourceType = SourceType::freeContent;
    user.isProtected = true;
    return user;
}

QList<PlaylistEntry> demoLiveChannels()
{
    QList<PlaylistEntry> entries;
    entries.reserve(std::size(demoChannels));
    for (const DemoChannel &channel : demoChannels) {
        PlaylistEntry entry;
        entry.id = QString::fromLatin1(channel.id);
        // The titles hold Arabic, so they need UTF-8 decoding. The other columns are plain ASCII,
        // where Latin-1 gives the same text; a non-ASCII letter added to one of those would turn
        // into one wrong character per byte.
        entry.title = QString::fromUtf8(channel.title);
        entry.streamUrl = QString::fromLatin1(channel.streamUrl);
        entry.logo = QString::fromLatin1(channel.logo);
        entry.category = QString::fromLatin1(channel.category);
        entry.type = MediaType::live;
        entry.description = QString::fromLatin1(channel.description);
        entries.append(std::move(entry));
    }
    return entries;
}

} // namespace DemoContent

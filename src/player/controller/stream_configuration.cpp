/*
 * Decides whether a stream is live or on demand and builds the list of mpv options for opening it.
 * detectContentKind() weighs the caller's type text against marks in the URL, and mpvOptionsFor()
 * puts the options common to both kinds before those of the chosen one. The live and on-demand
 * lists name the same set of options, so each open overwrites what the previous one left. An
 * option added to one list needs an entry in the other. The functions keep no state.
 */
#include "player/controller/stream_configuration.h"

#include <QVariantMap>

namespace Stream {
namespace {
// Numbers and flags go as text too, in the form mpv parses from its own option strings; only the
// Lavf lists are maps.
QVariant text(const char *value)
{
    return QString::fromLatin1(value);
}

// Favours staying close to the broadcast: 10 seconds of cache, 64 MiB ahead and 8 MiB behind,
// against 30 seconds, 128 MiB and 32 MiB for a normal on-demand open. A live open is the same for
// a first start and a recovery.
MpvOptions liveOptions()
{
    return {
        {QStringLiteral("cache-pause"), text("yes")},
        {QStringLiteral("cache-pause-wait"), text("2")},
        {QStringLiteral("cache-pause-initial"), text("yes")},
        {QStringLiteral("cache-secs"), text("10")},
        {QStringLiteral("demuxer-readahead-secs"), text("10")},
        {QStringLiteral("demuxer-max-bytes"), text("67108864")},
        {QStringLiteral("demuxer-max-back-bytes"), text("8388608")},
        {QStringLiteral("demuxer-lavf-probesize"), text("2000000")},
        {QStringLiteral("demuxer-lavf-analyzeduration"), text("2")},
        {QStringLiteral("demuxer-lavf-o"), QVariantMap{{QStringLiteral("fflags"), text("+genpts+igndts+discardcorrupt")}}},
        {QStringLiteral("framedrop"), text("vo")},
        {QStringLiteral("video-sync"), text("audio")},
        {QStringLiteral("vd-lavc-fast"), text("yes")},
        {QStringLiteral("stream-lavf-o"), QVariantMap{{QStringLiteral("reconnect"), text("1")},
                                                      {QStringLiteral("reconnect_streamed"), text("1")},
                                                      {QStringLiteral("reconnect_on_network_error"), text("1")},
                                                      {QStringLiteral("reconnect_on_http_error"), text("4xx,5xx")},
                                                      {QStringLiteral("reconnect_delay_max"), text("3")}}},
        // Back to the engine's defaults: only on-demand titles set these.
        {QStringLiteral("force-seekable"), text("no")},
        {QStringLiteral("hr-seek"), text("default")},
    };
}

// isRecovery changes only the two read-ahead times, from 30 to 5 seconds; the byte limits and the
// reconnect rules stay the same.
MpvOptions vodOptions(bool isRecovery)
{
    return {
        {QStringLiteral("cache-pause"), text("yes")},
        {QStringLiteral("cache-pause-wait"), text("3")},
        // A recovery starts again with a small cache so playback resumes sooner.
        {QStringLiteral("cache-secs"), text(isRecovery ? "5" : "30")},
        {QStringLiteral("demuxer-readahead-secs"), text(isRecovery ? "5" : "30")},
        {QStringLiteral("demuxer-max-bytes"), text("134217728")},
        {QStringLiteral("demuxer-max-back-bytes"), text("33554432")},
        {QStringLiteral("force-seekable"), text("yes")},
        {QStringLiteral("hr-seek"), text("yes")},
        {QStringLiteral("stream-lavf-o"), QVariantMap{{QStringLiteral("reconnect"), text("1")},
                                                      {QStringLiteral("reconnect_streamed"), text("1")},
                                                      {QStringLiteral("reconnect_on_network_error"), text("1")},
                                                      {QStringLiteral("reconnect_delay_max"), text("5")}}},
        // Back to the engine's defaults: only live streams set these.
        {QStringLiteral("cache-pause-initial"), text("no")},
        // The engine refuses its own default 0 here; 5000000 is what the demuxer uses for 0.
        {QStringLiteral("demuxer-lavf-probesize"), text("5000000")},
        {QStringLiteral("demuxer-lavf-analyzeduration"), text("0")},
        {QStringLiteral("demuxer-lavf-o"), QVariantMap{}},
        {QStringLiteral("framedrop"), text("vo")},
        {QStringLiteral("video-sync"), text("audio")},
        {QStringLiteral("vd-lavc-fast"), text("no")},
    };
}
} // namespace

QString contentTypeText(ContentType type)
{
    return type == ContentType::live ? QStringLiteral("ContentType.live") : QStringLiteral("ContentType.vod");
}

// The first rule that matches wins: an exact type word, then a path mark in the URL, then a hint
// word inside the type. A type of "movie" with a URL holding "/live/" is therefore on demand.
ContentType detectContentKind(const QString &url, const QString &type)
{
    const QString t = type.toLower();
    const QString u = url.toLower();
    // Whole-word comparison, so a longer type such as "movie channel" is not settled here and goes
    // on to the URL.
    for (const char *word : {"vod", "movie", "series", "episode"})
        if (t == QLatin1String(word))
            return ContentType::vod;
    if (t == QLatin1String("live") || t == QLatin1String("radio"))
        return ContentType::live;
    // Tested before the on-demand marks, so a URL that holds both "/live/" and "/movie/" counts as
    // live.
    if (u.contains(QLatin1String("/live/")))
        return ContentType::live;
    if (u.contains(QLatin1String("/movie/")) || u.contains(QLatin1String("/series/")))
        return ContentType::vod;
    // A weaker hint, searched anywhere in the type but not in the URL: "Sports HD" gives live when
    // the URL has no mark. The two Arabic words mean "channel" and "live".
    for (const QString &word : {QStringLiteral("live"), QStringLiteral("tv"), QStringLiteral("news"),
                                QStringLiteral("sports"), QStringLiteral("قناة"), QStringLiteral("مباشر")})
        if (t.contains(word))
            return ContentType::live;
    // With no type and no known mark the stream is on demand, which means it is treated as
    // seekable and gets its position restored after a recovery.
    return ContentType::vod;
}

MpvOptions mpvOptionsFor(ContentType kind, bool isRecovery, const QString &userAgent,
                         std::optional<bool> hardwareDecoding)
{
    // "auto-copy" lets mpv pick a hardware decoder that copies frames back to system memory; "no"
    // decodes in software.
    MpvOptions options{
        {QStringLiteral("user-agent"), userAgent},
        {QStringLiteral("tls-verify"), text("yes")},
        {QStringLiteral("hwdec"), text(hardwareDecoding.value_or(true) ? "auto-copy" : "no")},
        {QStringLiteral("cache"), text("yes")},
        {QStringLiteral("sub-visibility"), text("yes")},
        {QStringLiteral("audio-display"), text("no")},
        {QStringLiteral("network-timeout"), text("15")},
    };
    // The common options and the kind's options share no names. A name present in both would
    // appear twice in the list, and the later value would be the last one set.
    options += kind == ContentType::live ? liveOptions() : vodOptions(isRecovery);
    return options;
}

// Kept apart from mpvOptionsFor() because that also serves recoveries, where a speed of 1.5 chosen
// by the user must not fall back to 1.
MpvOptions newStreamChoices()
{
    return {
        {QStringLiteral("speed"), text("1")},
        {QStringLiteral("vid"), text("auto")},
    };
}
} // namespace Stream

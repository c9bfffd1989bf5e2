#pragma once

#include "player/engine/playback_engine_factory.h"

#include <QCoroTask>
#include <QtTest/QTest>

#include <memory>

// A real engine that plays without picture or sound.
inline std::unique_ptr<MpvPlaybackEngine> makeTestEngine()
{
    MpvEngineSettings settings;
    settings.videoOutput = QStringLiteral("null");
    settings.audioOutput = QStringLiteral("null");
    auto engine = PlaybackEngineFactory::create(std::move(settings));
    QCoro::waitFor(engine->initialize());
    return engine;
}

// The external subtitle tracks in an engine's track list.
inline int externalSubtitleTracks(const PlaybackEngine &engine)
{
    int count = 0;
    for (const QVariant &track : engine.tracks()) {
        const QVariantMap map = track.toMap();
        if (map.value(QStringLiteral("type")) == QLatin1String("sub") && map.value(QStringLiteral("external")).toBool())
            ++count;
    }
    return count;
}

// Returns once the engine has taken in every event mpv had queued before the call: mpv reports a
// volume change after them.
inline void waitForQueuedEngineEvents(PlaybackEngine &engine)
{
    const double volume = engine.volume() == 37.0 ? 38.0 : 37.0;
    QVERIFY(engine.setVolume(volume));
    QTRY_COMPARE(engine.volume(), volume);
}

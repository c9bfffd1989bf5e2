#pragma once

#include "player/engine/playback_engine_factory.h"

#include <QCoroTask>
#include <QtTest/QTest>

#include <memory>

// A real engine that plays without picture or sound, with hardware decoding off.
inline std::unique_ptr<MpvPlaybackEngine> makeTestEngine()
{
    MpvEngineSettings settings;
    settings.videoOutput = QStringLiteral("null");
    settings.audioOutput = QStringLiteral("null");
    settings.readHardwareDecoding = []() -> QCoro::Task<bool> { co_return false; };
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

/*
 * Builds the mpv engine from the given settings, logs its class name and passes ownership to the
 * caller, who still has to call initialize().
 */
#include "player/engine/playback_engine_factory.h"

#include "player/player_log.h"

std::unique_ptr<MpvPlaybackEngine> PlaybackEngineFactory::create(MpvEngineSettings settings)
{
    Log::info(lcPlayer(), QStringLiteral("[PlaybackEngineFactory] Creating engine..."));
    auto engine = std::make_unique<MpvPlaybackEngine>(std::move(settings));
    Log::info(lcPlayer(), QStringLiteral("[PlaybackEngineFactory] Selected: ") +
                              QString::fromLatin1(engine->metaObject()->className()));
    return engine;
}

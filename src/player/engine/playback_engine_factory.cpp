#include "player/engine/playback_engine_factory.h"

#include "core/log/log.h"

std::unique_ptr<MpvPlaybackEngine> PlaybackEngineFactory::create(MpvEngineSettings settings)
{
    Log::info(QStringLiteral("[PlaybackEngineFactory] Creating engine..."));
    auto engine = std::make_unique<MpvPlaybackEngine>(std::move(settings));
    Log::info(QStringLiteral("[PlaybackEngineFactory] Selected: ") +
              QString::fromLatin1(engine->metaObject()->className()));
    return engine;
}

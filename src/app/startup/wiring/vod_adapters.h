#pragma once

#include "core/vod/smart_preview_resume_setting.h"
#include "vod/playback_stopper.h"
#include "vod/vod_metadata.h"

class PlayerController;
class Preferences;
class SecureStorageService;
class ServiceRegistry;

/** @brief The genre and metadata services that the registry holds when asked: both start after the catalogue.
 */
class RegisteredVodMetadata : public VodMetadata
{
public:
    explicit RegisteredVodMetadata(const ServiceRegistry &registry) : m_registry(registry) {}

    GenreLookup genres() const override;
    TmdbApiService *tmdb() const override;

private:
    const ServiceRegistry &m_registry;
};

/** @brief The player controller; nothing when it did not start. */
class PlayerControllerStopper : public PlaybackStopper
{
public:
    explicit PlayerControllerStopper(PlayerController *player) : m_player(player) {}

    void stopAndSaveFinalPosition() override;

private:
    PlayerController *m_player;
};

/** @brief The smart preview resume switch as the settings store keeps it. */
class StoredSmartPreviewResume : public SmartPreviewResumeSetting
{
public:
    StoredSmartPreviewResume(const SecureStorageService &secure, Preferences &preferences)
        : m_secure(secure), m_preferences(preferences)
    {
    }

    QCoro::Task<bool> readSmartPreviewResume() override;

private:
    const SecureStorageService &m_secure;
    Preferences &m_preferences;
};

/** @brief What the catalogue is handed; registered before it, so that it outlives it. */
struct VodAdapters
{
    RegisteredVodMetadata metadata;
    PlayerControllerStopper player;
    StoredSmartPreviewResume smartPreviewResume;
};

#pragma once

#include "app/splash/update_check.h"
#include "core/net/backend_config.h"

class UpdatePrompt;

/** @brief The splash's update check through the backend, answered on the update prompt. */
class UpdateCheckAdapter final : public UpdateCheck
{
public:
    /** @brief @p prompt must outlive this. */
    UpdateCheckAdapter(BackendConfig backend, UpdatePrompt &prompt) : m_backend(std::move(backend)), m_prompt(prompt) {}

    QCoro::Task<> checkForUpdate() override;

private:
    BackendConfig m_backend;
    UpdatePrompt &m_prompt;
};

#pragma once

#include <QtGlobal>

#include <functional>

/** @brief Milliseconds on a steady clock; the controller measures stalls and attempt ages with it. */
using PlayerClock = std::function<qint64()>;

/** @brief Within this many seconds of a title's end a position counts as its end. */
inline constexpr qint64 endMarginSeconds = 15;

/** @brief The player's timer intervals in milliseconds; tests shorten them. */
struct PlayerTimings
{
    int stallCheckIntervalMs{1000};
    int playNudgeDelayMs{3000};
    int liveHardRecoveryDelayMs{8000};
    int vodHardRecoveryDelayMs{15000};
    /** @brief The first attempt's back-off; each further attempt doubles it. */
    int recoveryBackoffBaseMs{500};
    /** @brief The pause before a reopen and before a restoring or resume seek. */
    int settleDelayMs{500};
    int progressSaveIntervalMs{5000};
};

/** @brief What a PlayerController may take in place of the real clock and intervals. */
struct PlayerControllerOptions
{
    PlayerTimings timings{};
    /** @brief Empty: a steady clock. */
    PlayerClock clock{};
};

/*
 * Holds a process-wide User-Agent list and a moving index in one function-local static, built on
 * first use.
 */
#include "player/controller/player_user_agents.h"

namespace {
struct Rotation
{
    QStringList agents{QStringLiteral("IPTVSmartersPro"), QStringLiteral("VLC/3.0.20 LibVLC/3.0.20"),
                       QStringLiteral("ExoPlayer/2.19.1 (Linux; Android 13)"), QStringLiteral("Lavf/60.3.100")};
    qsizetype index{0};
};

Rotation &rotation()
{
    static Rotation state;
    return state;
}
} // namespace

namespace PlayerUserAgents {
void include(const QString &workingAgent)
{
    // A blank agent would go out as an empty header.
    if (workingAgent.trimmed().isEmpty() || rotation().agents.contains(workingAgent))
        return;
    // Entries from position 1 shift back, so with the index at 1 the new agent is current at once.
    rotation().agents.insert(1, workingAgent);
}

QStringList list()
{
    return rotation().agents;
}

QString current()
{
    const Rotation &state = rotation();
    // The index is never wrapped itself: 5 with four agents gives entry 1.
    return state.agents.at(state.index % state.agents.size());
}

QString switchToNext()
{
    ++rotation().index;
    return current();
}
} // namespace PlayerUserAgents

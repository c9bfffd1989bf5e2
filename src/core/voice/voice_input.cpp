#include "voice_input.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace {
QPointer<VoiceInput> &registered()
{
    static QPointer<VoiceInput> service;
    return service;
}

// Each QML engine makes its own host; all of them show the one registered service.
std::vector<VoiceInputHost *> &hosts()
{
    static std::vector<VoiceInputHost *> all;
    return all;
}
} // namespace

VoiceInputHost::VoiceInputHost(QObject *parent) : QObject(parent) { hosts().push_back(this); }

VoiceInputHost::~VoiceInputHost() { std::erase(hosts(), this); }

VoiceInput *VoiceInputHost::service() const { return registered().data(); }

void VoiceInputHost::setService(VoiceInput *service)
{
    if (registered() == service)
        return;
    registered() = service;
    for (VoiceInputHost *host : hosts())
        Q_EMIT host->serviceChanged();
}

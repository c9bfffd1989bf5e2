/*
 * Decides when the radio controller is built: at once, or on a TV at the first request for it.
 * Either way the result goes to the QML singleton, which holds null until then and stays null if
 * the build gives nothing.
 */
#include "radio_wiring.h"

#include "deferred_builder.h"
#include "foundations.h"

#include "core/qml/qml_singleton.h"
#include "player/controller/player_controller.h"
#include "radio/radio_controller.h"

namespace {
template <class Make>
void makeRadioOnFirstUse(const DeferredBuilder &deferred, Make make)
{
    // Both captures are copies because this callback runs after wireRadio has returned.
    deferred.started().makeOnFirstUse(QStringLiteral("RadioController"), [deferred, make] {
        RadioController *radio = deferred.build<RadioController>("RadioController", make);
        QmlSingleton<RadioController>::provide(radio);
        if (radio)
            radio->start();
        return radio != nullptr;
    });
}
} // namespace

void wireRadio(const Foundations &base, const DeferredBuilder &deferred, PlayerController *player)
{
    const QUrl radioDirectory = RadioBrowserService::baseUrlFromSettings(base.preferences);
    // Takes the box store's address rather than base, so a later call does not need the
    // Foundations reference.
    const auto makeRadio = [boxes = &base.boxes, player, radioDirectory] { return new RadioController(*boxes, player, radioDirectory); };
    QmlSingleton<RadioController>::provide(nullptr);
    if (base.tv)
        makeRadioOnFirstUse(deferred, makeRadio);
    else
        QmlSingleton<RadioController>::provide(deferred.build<RadioController>("RadioController", makeRadio));
}

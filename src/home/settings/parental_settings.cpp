/*
 * Checks entered PINs against the app PIN and keeps two separate permissions: one opens the
 * parental section, the other lets a new PIN be chosen. Both checks wait for AppPinStore, so their
 * outcome reaches the page by signal. A PIN change needs verifyCurrentPin to succeed first;
 * unlocking the section does not count. beginVisit withdraws both permissions.
 */
#include "home/settings/parental_settings.h"

#include "core/async/fire_and_forget.h"
#include "core/storage/secure_storage_keys.h"
#include "home/home_log.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/settings_edits.h"
#include "home/settings/settings_store.h"
#include "home/settings/settings_values.h"

#include <QPointer>
#include <QRegularExpression>

ParentalSettings::ParentalSettings(SettingsValues &values, SettingsEdits &edits, SettingsStore &store,
                                   const AppPinStore &pins, QObject *parent)
    : QObject(parent), m_values(values), m_edits(edits), m_store(store), m_pins(pins)
{
}

void ParentalSettings::unlockParental(const QString &pin)
{
    // The lambda captures nothing and gets its data as parameters, because those are copied into
    // the coroutine while captures would die with the lambda. The QPointer tells after the wait
    // whether the object still exists.
    [](QPointer<ParentalSettings> self, QString entered) -> QCoro::Task<> {
        const bool accepted = co_await self->m_pins.checkAppPin(entered);
        if (!self)
            co_return;
        if (!accepted) {
            self->refuse();
            co_return;
        }
        self->m_parentalUnlocked = true;
        Q_EMIT self->parentalUnlockedChanged();
    }(this, pin);
}

void ParentalSettings::verifyCurrentPin(const QString &pin)
{
    [](QPointer<ParentalSettings> self, QString entered) -> QCoro::Task<> {
        const bool accepted = co_await self->m_pins.checkAppPin(entered);
        if (!self)
            co_return;
        // Set for either outcome, so a wrong PIN also withdraws a permission given by an earlier
        // right one.
        self->m_pinChangeAllowed = accepted;
        if (!accepted) {
            self->refuse();
            co_return;
        }
        Q_EMIT self->currentPinAccepted();
    }(this, pin);
}

void ParentalSettings::changeAppPin(const QString &pin)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    // Both conditions must hold: "0420" passes once the current PIN was accepted, while "123" or
    // "12a4" is refused even then.
    if (!m_pinChangeAllowed || !fourDigits.match(pin).hasMatch()) {
        Log::warning(lcHome(),
                     QStringLiteral("[SettingsScreen] A new PIN without the current one is refused"));
        return;
    }
    // One accepted PIN pays for one change; the next needs verifyCurrentPin again.
    m_pinChangeAllowed = false;
    m_edits.touch("appPin");
    m_values.appPin = pin;
    Q_EMIT changed();
    m_edits.expectOwnWrite(SecureKeys::pinCode);
    Async::fireAndForget(m_store.saveAppPin(pin));
    Q_EMIT showMessage(UiMessage{QStringLiteral("Success"), QStringLiteral("PIN updated successfully"),
                                 UiMessage::Kind::success});
}

void ParentalSettings::beginVisit()
{
    m_pinChangeAllowed = false;
    // Signals only when the section was open, so a visit that starts closed causes no needless
    // update.
    if (m_parentalUnlocked) {
        m_parentalUnlocked = false;
        Q_EMIT parentalUnlockedChanged();
    }
}

void ParentalSettings::refuse()
{
    Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("incorrect_pin")));
    Q_EMIT pinRefused();
}

#pragma once

#include "core/navigation/ui_message.h"

#include <QObject>
#include <QString>

class AppPinStore;
class SettingsEdits;
class SettingsStore;
struct SettingsValues;

/**
 * @brief The parental section's PIN: it opens the section for one visit, and a new PIN is taken
 * only after the current one was entered. The PIN itself never leaves C++. UI thread only; the
 * references must outlive the object.
 */
class ParentalSettings : public QObject
{
    Q_OBJECT

public:
    ParentalSettings(SettingsValues &values, SettingsEdits &edits, SettingsStore &store,
                     const AppPinStore &pins, QObject *parent = nullptr);

    bool parentalUnlocked() const { return m_parentalUnlocked; }

    /** @brief Opens the section when @p pin is the app PIN; else pinRefused. */
    void unlockParental(const QString &pin);
    /** @brief currentPinAccepted when @p pin is the app PIN (a new one may then be chosen); else pinRefused.
     */
    void verifyCurrentPin(const QString &pin);
    /** @brief Stores four digits as the app PIN, only after verifyCurrentPin accepted the current one. */
    void changeAppPin(const QString &pin);

    /** @brief A visit begins: the section is closed and no new PIN is taken. */
    void beginVisit();
    /** @brief The page closed: no new PIN is taken. */
    void endVisit() { m_pinChangeAllowed = false; }

Q_SIGNALS:
    void changed();
    void parentalUnlockedChanged();
    void currentPinAccepted();
    void pinRefused();
    void showMessage(const UiMessage &message);

private:
    void refuse();

    SettingsValues &m_values;
    SettingsEdits &m_edits;
    SettingsStore &m_store;
    const AppPinStore &m_pins;
    bool m_parentalUnlocked{false};
    bool m_pinChangeAllowed{false};
};

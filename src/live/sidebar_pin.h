#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class SecureStorageService;

/** @brief Whether the live page's sidebar may be toggled: freely without a parental PIN, else with it. */
class SidebarPin : public QObject
{
    Q_OBJECT

public:
    explicit SidebarPin(const SecureStorageService &secure, QObject *parent = nullptr);

    /** @brief Answers with toggleAllowed when no parental PIN is set, else pinRequired. */
    void requestToggle();
    /** @brief Answers with pinChecked; a PIN that cannot be read refuses every entry. */
    void check(const QString &entered);

Q_SIGNALS:
    void toggleAllowed();
    void pinRequired();
    void pinChecked(bool right);

private:
    /** @brief The parental control PIN; nothing when the secure storage failed. */
    QCoro::Task<std::optional<QString>> readParentalPin() const;

    const SecureStorageService &m_secure;
};

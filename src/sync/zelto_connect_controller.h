#pragma once

#include "core/qml/qml_singleton.h"
#include "sync/sync_records.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class AppTranslations;
class QQmlEngine;
class ZeltoConnectService;

/**
 * @brief The state behind the sync screen: this device's address and PIN while its server runs,
 * the user's choices, a run's stage and result, and the network scan. The screen calls onInit when
 * it opens (which starts the server) and onClose when it closes (which stops it). UI thread only.
 */
class ZeltoConnectController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString localIp READ localIp NOTIFY localChanged)
    Q_PROPERTY(int localPort READ localPort NOTIFY localChanged)
    Q_PROPERTY(QString localPin READ localPin NOTIFY localChanged)
    Q_PROPERTY(bool isServerReady READ isServerReady NOTIFY localChanged)
    /** @brief A ZeltoConnectDirection: sendToTarget or pullFromTarget, as the two constants below. */
    Q_PROPERTY(int direction READ directionValue WRITE setDirectionValue NOTIFY choicesChanged)
    Q_PROPERTY(int sendToTarget READ sendToTargetValue CONSTANT)
    Q_PROPERTY(int pullFromTarget READ pullFromTargetValue CONSTANT)
    Q_PROPERTY(bool syncAccounts READ syncAccounts WRITE setSyncAccounts NOTIFY choicesChanged)
    Q_PROPERTY(bool syncWatchlist READ syncWatchlist WRITE setSyncWatchlist NOTIFY choicesChanged)
    Q_PROPERTY(bool syncFavorites READ syncFavorites WRITE setSyncFavorites NOTIFY choicesChanged)
    Q_PROPERTY(bool syncCategories READ syncCategories WRITE setSyncCategories NOTIFY choicesChanged)
    Q_PROPERTY(bool syncSettings READ syncSettings WRITE setSyncSettings NOTIFY choicesChanged)
    Q_PROPERTY(bool syncApiKeys READ syncApiKeys WRITE setSyncApiKeys NOTIFY choicesChanged)
    Q_PROPERTY(bool syncRadio READ syncRadio WRITE setSyncRadio NOTIFY choicesChanged)
    Q_PROPERTY(bool replaceMode READ replaceMode WRITE setReplaceMode NOTIFY choicesChanged)
    /** @brief Whether all seven items are on; kept by updateSelectAll and setAllItems. */
    Q_PROPERTY(bool selectAll READ selectAll NOTIFY choicesChanged)
    Q_PROPERTY(QString targetAddress READ targetAddress WRITE setTargetAddress NOTIFY targetChanged)
    Q_PROPERTY(QString targetPin READ targetPin WRITE setTargetPin NOTIFY targetChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY runChanged)
    /** @brief The translated text of the running stage; "" while idle. */
    Q_PROPERTY(QString syncStage READ syncStage NOTIFY runChanged)
    /** @brief The last completed pull or push as a SyncResult map; empty when there is none. */
    Q_PROPERTY(QVariantMap lastResult READ lastResult NOTIFY runChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY scanChanged)
    /** @brief Maps of deviceName, ipAddress and port, in the order found. */
    Q_PROPERTY(QVariantList discoveredDevices READ discoveredDevices NOTIFY scanChanged)
    /** @brief The last scan has ended without finding a device. */
    Q_PROPERTY(bool scanFoundNone READ scanFoundNone NOTIFY scanChanged)

public:
    ZeltoConnectController(ZeltoConnectService &service, const AppTranslations *translations, QObject *parent = nullptr);

    QString localIp() const { return m_localIp; }
    int localPort() const { return m_localPort; }
    QString localPin() const { return m_localPin; }
    bool isServerReady() const { return m_isServerReady; }
    ZeltoConnectDirection direction() const { return m_direction; }
    int directionValue() const { return int(m_direction); }
    void setDirectionValue(int value);
    static int sendToTargetValue() { return int(ZeltoConnectDirection::sendToTarget); }
    static int pullFromTargetValue() { return int(ZeltoConnectDirection::pullFromTarget); }
    bool syncAccounts() const { return m_options.syncAccounts; }
    bool syncWatchlist() const { return m_options.syncWatchlist; }
    bool syncFavorites() const { return m_options.syncFavorites; }
    bool syncCategories() const { return m_options.syncCategories; }
    bool syncSettings() const { return m_options.syncSettings; }
    bool syncApiKeys() const { return m_options.syncApiKeys; }
    bool syncRadio() const { return m_options.syncRadio; }
    bool replaceMode() const { return m_options.replaceMode; }
    bool selectAll() const { return m_selectAll; }
    QString targetAddress() const { return m_targetAddress; }
    QString targetPin() const { return m_targetPin; }
    bool isSyncing() const { return m_isSyncing; }
    QString syncStage() const { return m_syncStage; }
    QVariantMap lastResult() const;
    bool isScanning() const { return m_isScanning; }
    bool scanFoundNone() const { return m_scanFoundNone; }
    QVariantList discoveredDevices() const;

    void setDirection(ZeltoConnectDirection direction);
    void setSyncAccounts(bool on);
    void setSyncWatchlist(bool on);
    void setSyncFavorites(bool on);
    void setSyncCategories(bool on);
    void setSyncSettings(bool on);
    void setSyncApiKeys(bool on);
    void setSyncRadio(bool on);
    void setReplaceMode(bool on);
    void setTargetAddress(const QString &address);
    void setTargetPin(const QString &pin);

    /** @brief The screen opened: choices start afresh and the server starts. */
    Q_INVOKABLE void onInit();
    /** @brief The screen closed: the server stops. */
    Q_INVOKABLE void onClose();
    Q_INVOKABLE void updateSelectAll();
    Q_INVOKABLE void setAllItems(bool on);
    /** @brief runSync for the screen, which hears of the end through syncFinished. */
    Q_INVOKABLE void startSync();
    Q_INVOKABLE void scanNetworkAction();
    /** @brief Reads the app PIN for the PIN pad on the way in; appPinReady tells it. */
    Q_INVOKABLE void requestAppPin();
    /** @brief Gives each QML engine the QR code images of the screen. */
    void addEngine(QQmlEngine *engine);

    QCoro::Task<> startLocalServer();
    SyncOptions currentOptions() const { return m_options; }
    QCoro::Task<SyncResult> runSync();
    QCoro::Task<> scanNetwork();

    std::optional<SyncResult> lastSyncResult() const { return m_lastResult; }

    static QVariantMap toMap(const SyncResult &result);

Q_SIGNALS:
    void localChanged();
    void choicesChanged();
    void targetChanged();
    void runChanged();
    void scanChanged();
    /** @brief The app PIN, or "" when it cannot be read (the pad then accepts nothing). */
    void appPinReady(const QString &pin);
    /** @brief A run started by startSync ended with this SyncResult map. */
    void syncFinished(const QVariantMap &result);

private:
    void setFlag(bool SyncOptions::*flag, bool on);
    void setStage(const QString &key);
    QString translate(const QString &key) const;

    ZeltoConnectService &m_service;
    const AppTranslations *m_translations{nullptr};
    QString m_localIp;
    int m_localPort{SyncWire::firstPort};
    QString m_localPin;
    bool m_isServerReady{false};
    ZeltoConnectDirection m_direction{ZeltoConnectDirection::sendToTarget};
    SyncOptions m_options;
    bool m_selectAll{true};
    QString m_targetAddress;
    QString m_targetPin;
    bool m_isSyncing{false};
    QString m_syncStage;
    std::optional<SyncResult> m_lastResult;
    bool m_isScanning{false};
    bool m_scanFoundNone{false};
    QList<SyncDeviceInfo> m_discovered;
};

ZELTO_QML_SINGLETON(ZeltoConnectController)

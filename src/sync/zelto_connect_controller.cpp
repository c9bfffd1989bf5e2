/*
 * Holds what the sync screen shows and turns its actions into calls on the service. Setters store
 * a choice and signal only a real change; a run then takes address, PIN, options and direction
 * through three service calls: find the target, check its PIN, transfer. The long operations are
 * coroutines that may outlive the screen, so they hold a QPointer to the controller and test it
 * after a wait before they touch a member. One signal covers a group of properties, so related
 * fields are set before it is emitted.
 */
#include "sync/zelto_connect_controller.h"

#include "accounts/screens/qr_image_provider.h"
#include "core/async/fire_and_forget.h"
#include "core/translations/app_translations.h"
#include "sync/sync_log.h"
#include "sync/zelto_connect_service.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
const QString logTag = QStringLiteral("[ZeltoConnectController] ");
}

ZeltoConnectController::ZeltoConnectController(ZeltoConnectService &service, const AppTranslations *translations, QObject *parent)
    : QObject(parent), m_service(service), m_translations(translations)
{
}

QVariantMap ZeltoConnectController::toMap(const SyncResult &result)
{
    return result.toJson().toVariantMap();
}

QVariantMap ZeltoConnectController::lastResult() const
{
    return m_lastResult ? toMap(*m_lastResult) : QVariantMap();
}

QVariantList ZeltoConnectController::discoveredDevices() const
{
    QVariantList devices;
    for (const SyncDeviceInfo &device : m_discovered)
        devices << device.toJson().toVariantMap();
    return devices;
}

void ZeltoConnectController::setDirection(ZeltoConnectDirection direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    Q_EMIT choicesChanged();
}

void ZeltoConnectController::setDirectionValue(int value)
{
    // A value other than the pull constant reads as sending, so an unexpected number from QML
    // cannot produce an invalid enum.
    setDirection(value == pullFromTargetValue() ? ZeltoConnectDirection::pullFromTarget : ZeltoConnectDirection::sendToTarget);
}

void ZeltoConnectController::addEngine(QQmlEngine *engine)
{
    // An engine that already has a "qr" provider keeps it. Otherwise the engine takes ownership of
    // the new one, so it must not be deleted here.
    if (!engine->imageProvider(QStringLiteral("qr")))
        engine->addImageProvider(QStringLiteral("qr"), new QrImageProvider);
}

void ZeltoConnectController::requestAppPin()
{
    // The pointer is a parameter, not a capture: parameters are kept in the coroutine's frame,
    // while captures would die with the temporary lambda at the first suspension.
    Async::fireAndForget([](QPointer<ZeltoConnectController> controller) -> QCoro::Task<> {
        const AppPinReader *read = controller->m_service.data().hooks().appPin;
        std::optional<QString> pin;
        if (read)
            pin = co_await read->readAppPin();
        // A missing reader and a failed read both end as an empty string, so the screen gets an
        // answer either way.
        if (controller)
            Q_EMIT controller->appPinReady(pin.value_or(QString()));
    }(QPointer(this)));
}

// Shared body of the item setters; the member pointer names the flag to change. It leaves
// m_selectAll alone, so updateSelectAll has to be called for that to follow.
void ZeltoConnectController::setFlag(bool SyncOptions::*flag, bool on)
{
    if (m_options.*flag == on)
        return;
    m_options.*flag = on;
    Q_EMIT choicesChanged();
}

void ZeltoConnectController::setSyncAccounts(bool on) { setFlag(&SyncOptions::syncAccounts, on); }
void ZeltoConnectController::setSyncWatchlist(bool on) { setFlag(&SyncOptions::syncWatchlist, on); }
void ZeltoConnectController::setSyncFavorites(bool on) { setFlag(&SyncOptions::syncFavorites, on); }
void ZeltoConnectController::setSyncCategories(bool on) { setFlag(&SyncOptions::syncCategories, on); }
void ZeltoConnectController::setSyncSettings(bool on) { setFlag(&SyncOptions::syncSettings, on); }
void ZeltoConnectController::setSyncApiKeys(bool on) { setFlag(&SyncOptions::syncApiKeys, on); }
void ZeltoConnectController::setSyncRadio(bool on) { setFlag(&SyncOptions::syncRadio, on); }
void ZeltoConnectController::setReplaceMode(bool on) { setFlag(&SyncOptions::replaceMode, on); }

void ZeltoConnectController::setTargetAddress(const QString &address)
{
    if (address == m_targetAddress)
        return;
    m_targetAddress = address;
    Q_EMIT targetChanged();
}

void ZeltoConnectController::setTargetPin(const QString &pin)
{
    if (pin == m_targetPin)
        return;
    m_targetPin = pin;
    Q_EMIT targetChanged();
}

void ZeltoConnectController::updateSelectAll()
{
    // replaceMode is left out because it says how data is imported, not which items travel.
    const SyncOptions &o = m_options;
    const bool all = o.syncAccounts && o.syncWatchlist && o.syncFavorites && o.syncCategories && o.syncSettings
                     && o.syncApiKeys && o.syncRadio;
    if (all == m_selectAll)
        return;
    m_selectAll = all;
    Q_EMIT choicesChanged();
}

void ZeltoConnectController::setAllItems(bool on)
{
    const bool replace = m_options.replaceMode;
    // The values are matched by position, so this line depends on the order of the fields in
    // SyncOptions: seven items, then replaceMode, which keeps its value.
    m_options = SyncOptions{on, on, on, on, on, on, on, replace};
    m_selectAll = on;
    Q_EMIT choicesChanged();
}

void ZeltoConnectController::onInit()
{
    // Each opening of the screen starts from the defaults, as a fresh controller would.
    m_direction = ZeltoConnectDirection::sendToTarget;
    m_options = SyncOptions{};
    m_selectAll = true;
    m_targetAddress.clear();
    m_targetPin.clear();
    m_lastResult.reset();
    m_discovered.clear();
    // The signals come after all the resets, so that a binding reading several properties sees no
    // mixture of old and new values.
    Q_EMIT choicesChanged();
    Q_EMIT targetChanged();
    Q_EMIT runChanged();
    Q_EMIT scanChanged();
    Async::fireAndForget(startLocalServer());
}

void ZeltoConnectController::onClose()
{
    m_service.stopServer();
    m_isServerReady = false;
    Q_EMIT localChanged();
}

// Publishes in two steps: address and port as soon as the server is bound, then the PIN and
// readiness once the PIN has been read. If the PIN cannot be read, the address stays visible and
// isServerReady is not set.
QCoro::Task<> ZeltoConnectController::startLocalServer()
{
    const Result<int> port = m_service.startServer();
    if (!port) {
        Log::warning(lcSync(), logTag + QStringLiteral("Error starting server: ") + port.error());
        co_return;
    }
    m_localPort = port.value();
    m_localIp = m_service.localAddress();
    Q_EMIT localChanged();
    const QPointer self(this);
    std::optional<QString> pin;
    if (const AppPinReader *read = m_service.data().hooks().appPin)
        pin = co_await read->readAppPin();
    if (!self)
        co_return;
    if (!pin) {
        Log::warning(lcSync(), logTag + QStringLiteral("Error starting server: the PIN cannot be read"));
        co_return;
    }
    m_localPin = *pin;
    // Asked again instead of assumed, because onClose may have stopped the server while the PIN
    // was being read.
    m_isServerReady = m_service.isListening();
    Q_EMIT localChanged();
    Log::info(lcSync(), logTag + QStringLiteral("Ready on http://%1:%2").arg(m_localIp).arg(m_localPort));
}

QString ZeltoConnectController::translate(const QString &key) const
{
    // Without translations the key itself is shown.
    return m_translations ? m_translations->translate(key) : key;
}

void ZeltoConnectController::setStage(const QString &key)
{
    // An empty key means idle. The signal below also announces m_isSyncing and m_lastResult, so
    // callers change those before they call this.
    m_syncStage = key.isEmpty() ? QString() : translate(key);
    Q_EMIT runChanged();
}

// Ends early with a failure result at the first step that does not succeed. An empty address or
// PIN returns before any state changes; a later failure clears the stage and leaves m_lastResult
// empty, so its text reaches the screen only through the returned result.
QCoro::Task<SyncResult> ZeltoConnectController::runSync()
{
    const QString address = m_targetAddress.trimmed();
    const QString pin = m_targetPin.trimmed();
    if (address.isEmpty())
        co_return SyncResult::failure(QStringLiteral("Please enter target device IP address"));
    if (pin.isEmpty())
        co_return SyncResult::failure(QStringLiteral("Please enter target device security PIN"));

    m_isSyncing = true;
    m_lastResult.reset();
    const QPointer self(this);
    ZeltoConnectService *service = &m_service;
    // Common way out once a run has started: without it isSyncing would stay true. It hands the
    // result back so that it can wrap the value being returned.
    const auto finish = [self](SyncResult result) {
        if (self) {
            self->m_isSyncing = false;
            self->setStage(QString());
        }
        return result;
    };

    setStage(QStringLiteral("checking_device_connection"));
    const SyncTargetAddress target = parseTargetAddress(address);
    // For "tv:9000" the host goes in alone and 9000 as the preferred port, so the other target
    // ports are still tried after it. The port that answered, probe.port, serves the remaining
    // steps.
    const SyncProbeResult probe = co_await service->findTargetDevice(target.host, target.port);
    if (!self)
        co_return SyncResult::failure(QString());
    if (!probe.info)
        co_return finish(SyncResult::failure(QStringLiteral("Target device not reachable. Ensure TV & phone are on the same Wi-Fi.")));

    setStage(QStringLiteral("verifying_security_pin"));
    const bool accepted = co_await service->verifyTargetPin(target.host, pin, probe.port);
    if (!self)
        co_return SyncResult::failure(QString());
    if (!accepted)
        co_return finish(SyncResult::failure(QStringLiteral("Incorrect security PIN for target device")));

    setStage(QStringLiteral("transferring_encrypted_data"));
    // Options and direction are read only now, so a change made during the first two steps still
    // counts. Address and PIN were copied at the start.
    const SyncOptions options = currentOptions();
    const QString where = QStringLiteral("%1:%2").arg(target.host).arg(probe.port);
    SyncResult result;
    if (m_direction == ZeltoConnectDirection::sendToTarget) {
        Log::info(lcSync(), logTag + QStringLiteral("Pushing encrypted data to ") + where + QStringLiteral("..."));
        result = co_await service->pushToTarget(target.host, pin, options, probe.port);
    } else {
        Log::info(lcSync(), logTag + QStringLiteral("Pulling encrypted data from ") + where + QStringLiteral("..."));
        result = co_await service->pullFromTarget(target.host, pin, options, probe.port);
    }
    // The transfer has already happened, so its real result is returned even though no controller
    // is left to store it.
    if (!self)
        co_return result;
    setStage(QStringLiteral("sync_completed_stage"));
    // Stored before finish, whose signal is the one that tells the screen about it.
    m_lastResult = result;
    co_return finish(result);
}

void ZeltoConnectController::startSync()
{
    const QPointer self(this);
    Async::fireAndForget([](QPointer<ZeltoConnectController> controller) -> QCoro::Task<> {
        const SyncResult result = co_await controller->runSync();
        if (controller)
            Q_EMIT controller->syncFinished(toMap(result));
    }(self));
}

void ZeltoConnectController::scanNetworkAction()
{
    Async::fireAndForget(scanNetwork());
}

QCoro::Task<> ZeltoConnectController::scanNetwork()
{
    // One scan at a time: a second call returns at once, and the first one's results stand.
    if (m_isScanning)
        co_return;
    m_isScanning = true;
    m_scanFoundNone = false;
    m_discovered.clear();
    Q_EMIT scanChanged();
    const QPointer self(this);
    const QList<SyncDeviceInfo> found = co_await m_service.discoverDevices();
    if (!self)
        co_return;
    m_discovered = found;
    m_isScanning = false;
    m_scanFoundNone = found.isEmpty();
    Q_EMIT scanChanged();
}

/*
 * Turns SSDP datagrams into a list of renderers. Each message with a location starts a coroutine
 * that fetches and checks the device description, then adds a renderer or refreshes the one with
 * the same URLBase. Silent devices are dropped when a change is about to be reported, as no timer
 * here prunes them.
 */
#include "cast/ssdp_device_registry.h"

#include "cast/cast_log.h"
#include "cast/ssdp_message.h"
#include "cast/upnp_http.h"
#include "core/async/fire_and_forget.h"
#include "core/log/redaction.h"

#include <QPointer>

// m_lastEmission calls the member m_clock, as the parameter has been moved from; m_clock must
// therefore stay declared before it.
SsdpDeviceRegistry::SsdpDeviceRegistry(UpnpHttp *http, Clock clock, std::chrono::milliseconds pollInterval, QObject *parent)
    : QObject(parent), m_http(http), m_clock(std::move(clock)), m_pollInterval(pollInterval), m_lastEmission(m_clock())
{
}

void SsdpDeviceRegistry::onMessage(const QString &text, const QHostAddress &sender)
{
    const QString location = SsdpMessage::location(text);
    if (!location.isEmpty())
        Async::fireAndForget(handle(location, sender));
}

// The parameters are copies because the caller's references may be gone once the fetch suspends.
// The lookup follows the fetch, so of two overlapping answers from one device the second finds the
// first's entry.
QCoro::Task<> SsdpDeviceRegistry::handle(QString location, QHostAddress sender)
{
    QPointer<SsdpDeviceRegistry> self(this);
    const std::optional<UpnpDeviceDescription> description = co_await fetchDeviceDescription(location, sender);
    if (!self || !description)
        co_return;
    const QDateTime now = m_clock();
    const auto known = std::find_if(m_renderers.cbegin(), m_renderers.cend(), [&description](const auto &renderer) {
        return renderer->description().urlBase == description->urlBase;
    });
    const bool isNew = known == m_renderers.cend();
    if (isNew)
        m_renderers.append(std::make_shared<DlnaRenderer>(*description, m_http, now, m_pollInterval));
    else
        (*known)->setLastSeen(now);
    // A known device re-emits at most once per 6 s; a new one always does.
    const qint64 sinceEmission = m_lastEmission.secsTo(now);
    // m_lastEmission is shared by the whole list, not kept per device. The lower bound lets a
    // report through when the clock was set back 6 s or more.
    if (!isNew && sinceEmission > -6 && sinceEmission < 6)
        co_return;
    if (m_closed)
        co_return;
    prune(now);
    m_lastEmission = now;
    Q_EMIT changed();
}

void SsdpDeviceRegistry::prune(const QDateTime &now)
{
    // The comparison is strict: a renderer heard of exactly 120 s ago stays, one at 121 s goes.
    m_renderers.removeIf([&now](const auto &renderer) { return renderer->lastSeen().secsTo(now) > 120; });
}

QCoro::Task<std::optional<UpnpDeviceDescription>> SsdpDeviceRegistry::fetchDeviceDescription(QString location, QHostAddress sender)
{
    // The host must be a literal address: a name gives a null QHostAddress, which does not match
    // the sender.
    const QUrl url(location, QUrl::StrictMode);
    const auto failed = [&location](const QString &error) {
        Log::warning(lcCast(), redactUrl(location) + QStringLiteral(" error: ") + error);
        return std::nullopt;
    };
    // Only the device that answered may describe itself: anything else would let one datagram
    // send the player's requests to any host.
    if (!url.isValid() || url.scheme() != QLatin1String("http") || !QHostAddress(url.host()).isEqual(sender, QHostAddress::ConvertV4MappedToIPv4))
        co_return failed(QStringLiteral("the location is not http on the host that answered"));
    const Result<QString> body = co_await m_http->getText(url, maxDescriptionBytes);
    if (!body)
        co_return failed(body.error());
    Result<UpnpDeviceDescription> description = UpnpDeviceDescription::parse(body.value(), url);
    if (!description)
        co_return failed(description.error());
    if (!description.value().staysOn(url.host()))
        co_return failed(QStringLiteral("the description points to another host"));
    co_return std::move(description).value();
}

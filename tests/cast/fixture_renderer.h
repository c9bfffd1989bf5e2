/*
 * Plays the network side of casting over loopback: an HTTP server that behaves like a UPnP media
 * renderer, and a UDP socket that answers SSDP searches. A test either puts the renderer's
 * location() into the network's locations and lets discovery find it, or takes a ready CastDevice
 * from device() and leaves discovery out. The renderer simulates no playback: it records what it
 * is sent, answers from its script or from its state and position fields, and leaves it to the
 * test to change those between requests.
 */
#pragma once

#include "cast/cast_device.h"
#include "cast/upnp_http.h"
#include "fixtures/http_fixture_server.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <chrono>
#include <memory>

namespace FixtureSoap {
inline QByteArray transportInfo(const char *state)
{
    // The leading QByteArray is what makes + a concatenation here, since a literal and a const
    // char * cannot be added.
    return QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><u:GetTransportInfoResponse xmlns:u=\"urn:schemas-upnp-org:service:AVTransport:1\"><CurrentTransportState>") + state +
           "</CurrentTransportState></u:GetTransportInfoResponse></s:Body></s:Envelope>";
}

// Both times are clock texts such as "00:10:00" and go into the XML as they are.
inline QByteArray positionInfo(const QByteArray &duration, const QByteArray &relTime)
{
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><u:GetPositionInfoResponse xmlns:u=\"urn:schemas-upnp-org:service:AVTransport:1\"><TrackDuration>" + duration + "</TrackDuration><RelTime>" + relTime +
           "</RelTime></u:GetPositionInfoResponse></s:Body></s:Envelope>";
}
} // namespace FixtureSoap

/**
 * @brief A renderer on 127.0.0.1 that records its SOAP actions and answers from a script; it also
 * serves its device description, so that discovery can find it.
 */
class FixtureRenderer
{
public:
    explicit FixtureRenderer(const QString &name = QStringLiteral("TV")) : name(name)
    {
        m_server.start();
        m_server.route("POST", QStringLiteral("/upnp/avt"), [this](const RecordedRequest &request) {
            const QByteArray soapAction = request.header("SOAPAction");
            // The header ends in the action and a closing quote, as in ...AVTransport:1#Play" with
            // the quote included. The text after '#' is then Play", and chopped(1) leaves Play.
            const QByteArray action = soapAction.mid(soapAction.indexOf('#') + 1).chopped(1);
            // Each handler appends to actions and bodies together, so one index names the same
            // request in both lists; seekTargets() relies on that.
            actions.append(QString::fromLatin1(action));
            bodies.append(request.body);
            // A scripted answer is used once, front first; when the list has run out, the defaults
            // below apply again. value() looks the action up without adding an entry for it.
            if (!script.value(action).isEmpty())
                return script[action].takeFirst();
            // The state is read at the time of the request. A Play or Pause received here does not
            // change it, so a test that expects PLAYING sets it.
            if (action == "GetTransportInfo")
                return FixtureResponse{.body = FixtureSoap::transportInfo(state)};
            if (action == "GetPositionInfo")
                return FixtureResponse{.body = position};
            return FixtureResponse{.body = "<ok/>"};
        });
        m_server.route("POST", QStringLiteral("/upnp/rc"), [this](const RecordedRequest &request) {
            // Requests to this path are recorded under this one name without a look at their
            // header, and the script is not consulted for them.
            actions.append(QStringLiteral("SetVolume"));
            bodies.append(request.body);
            return volumeDelayMs > 0 ? FixtureResponse{.body = "<ok/>", .delayMs = volumeDelayMs} : FixtureResponse{.body = "<ok/>"};
        });
        const QString services = QStringLiteral(
            "<service><serviceType>urn:schemas-upnp-org:service:AVTransport:1</serviceType><serviceId>urn:upnp-org:serviceId:AVTransport</serviceId>"
            "<controlURL>/upnp/avt</controlURL></service>"
            "<service><serviceType>urn:schemas-upnp-org:service:RenderingControl:1</serviceType><serviceId>urn:upnp-org:serviceId:RenderingControl</serviceId>"
            "<controlURL>/upnp/rc</controlURL></service>");
        // The description is built once, from the constructor's argument. Escaping keeps it
        // well-formed for a name such as "A & B", and passing both values in one arg() call keeps
        // a "%2" inside the name from being replaced by the services.
        m_server.route("GET", QStringLiteral("/description.xml"),
                       FixtureResponse{.body = QStringLiteral("<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\"><device>"
                                                              "<deviceType>urn:schemas-upnp-org:device:MediaRenderer:1</deviceType>"
                                                              "<friendlyName>%1</friendlyName><serviceList>%2</serviceList></device></root>")
                                                   .arg(name.toHtmlEscaped(), services)
                                                   .toUtf8(),
                                       .headers = {{"Content-Type", "text/xml"}}});
    }

    /** @brief The renderer as discovery would hand it over, without discovery. */
    CastDevice device(const QString &controlUrl = QStringLiteral("/upnp/avt"))
    {
        // The base ends in a slash, so the relative "upnp/rc" and the absolute "/upnp/avt" name
        // the two routes above. Another controlUrl lets a test try a different form of the
        // address.
        UpnpDeviceDescription description{m_server.url(QStringLiteral("/")).toString(), QStringLiteral("MediaRenderer"), name,
                                          {{QStringLiteral("urn:schemas-upnp-org:service:AVTransport:1"),
                                            QStringLiteral("urn:upnp-org:serviceId:AVTransport"), controlUrl},
                                           {QStringLiteral("urn:schemas-upnp-org:service:RenderingControl:1"),
                                            QStringLiteral("urn:upnp-org:serviceId:RenderingControl"), QStringLiteral("upnp/rc")}}};
        // The renderer is given a plain pointer to this fixture's http, so the fixture has to stay
        // alive while the device is in use.
        auto renderer = std::make_shared<DlnaRenderer>(description, &http, QDateTime::currentDateTime(), std::chrono::milliseconds(20));
        return CastDevice{description.urlBase, name, description.urlBase, renderer};
    }

    QUrl location() const { return m_server.url(QStringLiteral("/description.xml")); }
    int count(const QString &action) const { return int(actions.count(action)); }
    /** @brief The targets of the Seek actions received, in order ("00:01:10"). */
    QStringList seekTargets() const
    {
        QStringList targets;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (actions[i] != QLatin1String("Seek"))
                continue;
            const QByteArray &body = bodies[i];
            // 8 is the length of "<Target>". In "<Target>00:01:10</Target>" the text starts at 8
            // and the closing tag at 16, which gives the eight characters 00:01:10.
            const qsizetype start = body.indexOf("<Target>") + 8;
            targets << QString::fromLatin1(body.mid(start, body.indexOf("</Target>") - start));
        }
        return targets;
    }

    QString name;
    QStringList actions;
    QList<QByteArray> bodies;
    // Answers by action name, such as "Play", each list in the order in which it is to be served.
    QHash<QByteArray, QList<FixtureResponse>> script;
    QByteArray state{"STOPPED"};
    // Ten minutes long and one second in; the time stands still until a test replaces it.
    QByteArray position{FixtureSoap::positionInfo("00:10:00", "00:00:01")};
    int volumeDelayMs{0};
    UpnpHttp http;
    // Declared last and so destroyed first, before the lists and the script that its handlers use
    // through this.
    HttpFixtureServer m_server;
};

/** @brief Stands for the LAN's SSDP group on 127.0.0.1: answers every search with the locations of its renderers. */
class FixtureSsdpNetwork
{
public:
    FixtureSsdpNetwork()
    {
        // Port 0 lets the system pick a free port, which address() and port() then report.
        m_socket.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this] {
            // All waiting datagrams are read, because readyRead is not emitted for the next one
            // while one is left unread.
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram search = m_socket.receiveDatagram();
                if (!search.data().startsWith("M-SEARCH"))
                    continue;
                // One answer goes out per location, read at the time of the search, so a test may
                // fill the list after construction. With an empty list the search stays
                // unanswered.
                for (const QUrl &location : std::as_const(locations)) {
                    const QByteArray answer = "HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=1800\r\nLOCATION: " + location.toEncoded() +
                                              "\r\nST: urn:schemas-upnp-org:device:MediaRenderer:1\r\n\r\n";
                    m_socket.writeDatagram(answer, search.senderAddress(), quint16(search.senderPort()));
                }
            }
        });
    }

    /** @brief "127.0.0.1:port", the form of the discovery address setting. */
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_socket.localPort()); }
    quint16 port() const { return m_socket.localPort(); }

    QList<QUrl> locations;

private:
    QUdpSocket m_socket;
};

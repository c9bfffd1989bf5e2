/*
 * Chooses the IPv4 address at which a LAN peer can reach this computer. The one-argument overload
 * turns the system's interfaces into text and hands them to the list overload, which makes up to
 * three passes, from the closest match to the loosest. The first hit wins, so interface order
 * settles ties.
 */
#include "core/net/local_address.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace {
/** @brief "192.168.1." for a target on 192.168.1.0/24; empty when the target is no dotted quad. */
QString networkPrefix(QString target)
{
    // The scheme goes first, or its colon would be taken for the one before the port.
    target.remove(QLatin1String("http://")).remove(QLatin1String("https://"));
    const qsizetype colon = target.indexOf(QLatin1Char(':'));
    const QString host = colon >= 0 ? target.left(colon) : target.left(target.indexOf(QLatin1Char('/')));
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return {};
    return parts[0] + QLatin1Char('.') + parts[1] + QLatin1Char('.') + parts[2] + QLatin1Char('.');
}

bool isUsableIpv4(const QString &name, const QString &text)
{
    const QHostAddress address(text);
    return address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
           !text.startsWith(QLatin1String("127.")) && !isVirtualInterface(name, text);
}
} // namespace

bool isVirtualInterface(const QString &name, const QString &address)
{
    const QString lower = name.toLower();
    return lower.contains(QLatin1String("vbox")) || lower.contains(QLatin1String("virtual")) ||
           lower.contains(QLatin1String("vmware")) || address.startsWith(QLatin1String("192.168.56.")) ||
           address.startsWith(QLatin1String("169.254."));
}

QString resolveLocalIpv4(const QList<InterfaceAddresses> &interfaces, const QString &target)
{
    // The prefix ends in a dot, so "192.168.1." does not match 192.168.10.5. Virtual networks
    // count in this pass: a target on 192.168.56.x gets the host-only address beside it.
    if (const QString prefix = target.isEmpty() ? QString() : networkPrefix(target); !prefix.isEmpty()) {
        for (const InterfaceAddresses &entry : interfaces) {
            for (const QString &address : entry.addresses) {
                if (!QHostAddress(address).isLoopback() && address.startsWith(prefix))
                    return address;
            }
        }
    }
    const auto isNetworkCard = [](const QString &lower) {
        return lower.contains(QLatin1String("wlan")) || lower.contains(QLatin1String("wifi")) ||
               lower.contains(QLatin1String("en")) || lower.contains(QLatin1String("eth"));
    };
    for (const InterfaceAddresses &entry : interfaces) {
        const QString lower = entry.name.toLower();
        if (!isNetworkCard(lower))
            continue;
        for (const QString &address : entry.addresses) {
            if (isUsableIpv4(lower, address))
                return address;
        }
    }
    // No interface had both a familiar name and a usable address, so the name test is dropped;
    // loopback and virtual addresses stay excluded.
    for (const InterfaceAddresses &entry : interfaces) {
        for (const QString &address : entry.addresses) {
            if (isUsableIpv4(entry.name, address))
                return address;
        }
    }
    return {};
}

QString resolveLocalIpv4(const QString &target)
{
    QList<InterfaceAddresses> interfaces;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        InterfaceAddresses entry{interface.name(), {}};
        // IPv6 addresses are collected too; the passes filter them out later.
        for (const QNetworkAddressEntry &address : interface.addressEntries())
            entry.addresses.append(address.ip().toString());
        interfaces.append(entry);
    }
    return resolveLocalIpv4(interfaces, target);
}

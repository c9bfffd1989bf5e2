#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/** @brief One network interface as the address choice sees it. */
struct InterfaceAddresses
{
    QString name;
    /** @brief Its addresses as text, loopback ones included. */
    QStringList addresses;
};

/** @brief Host-only and link-local networks of virtual machines: no peer reaches this computer there. */
bool isVirtualInterface(const QString &name, const QString &address);

/**
 * @brief This computer's LAN IPv4 address: one in the /24 network of @p target (a host or URL) when
 * it has one, else the first real one of a wired or wireless interface, else of any interface.
 * Empty when there is none.
 */
QString resolveLocalIpv4(const QString &target = {});
/** @brief The same choice over the given interfaces. */
QString resolveLocalIpv4(const QList<InterfaceAddresses> &interfaces, const QString &target);

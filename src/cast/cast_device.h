#pragma once

#include "cast/dlna_renderer.h"

#include <QList>
#include <QString>

#include <memory>

/** @brief One renderer offered to the user; two are the same when their ids are. */
struct CastDevice
{
    /** @brief The renderer's URLBase. */
    QString id;
    QString name;
    /** @brief The renderer's URLBase too. */
    QString address;
    std::shared_ptr<DlnaRenderer> renderer;

    bool operator==(const CastDevice &other) const { return id == other.id; }
    QString toString() const;

    /**
     * @brief The media renderers among @p renderers, in the order found: no gateways, routers or
     * devices without AVTransport; a blank name becomes "Smart TV (base)"; the first of a name wins.
     */
    static QList<CastDevice> fromRenderers(const QList<std::shared_ptr<DlnaRenderer>> &renderers);
};

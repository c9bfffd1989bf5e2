#pragma once

#include "core/qml/qml_singleton.h"

#include <QObject>

/** @brief The casting service; the player reads isCasting. Discovery and renderer control come later. */
class CastService : public QObject
{
    Q_OBJECT
    /** @brief True while the stream is cast to a device. */
    Q_PROPERTY(bool isCasting READ isCasting NOTIFY isCastingChanged)

public:
    explicit CastService(QObject *parent = nullptr);

    bool isCasting() const { return m_isCasting; }

Q_SIGNALS:
    void isCastingChanged();

private:
    bool m_isCasting{false};
};

ZELTO_QML_SINGLETON(CastService)

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

/** @brief The casting service; the player reads isCasting. Discovery and renderer control come later. */
class CastService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /** @brief True while the stream is cast to a device. */
    Q_PROPERTY(bool isCasting READ isCasting NOTIFY isCastingChanged)

public:
    explicit CastService(QObject *parent = nullptr);

    static CastService *create(QQmlEngine *, QJSEngine *);

    bool isCasting() const { return m_isCasting; }

Q_SIGNALS:
    void isCastingChanged();

private:
    bool m_isCasting{false};
};

#pragma once

#include <QObject>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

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

/** @brief Gives QML the registered CastService; QML must not make an instance of its own. */
struct CastServiceSingleton
{
    Q_GADGET
    QML_FOREIGN(CastService)
    QML_SINGLETON
    QML_NAMED_ELEMENT(CastService)

public:
    static CastService *create(QQmlEngine *, QJSEngine *);
};

#pragma once

#include "core/qml/qml_singleton.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

/**
 * @brief Which of the controllers the deferred start owns are there, by class name: a page that
 * needs one that did not start says so in its place. One may be made on its first use instead of at
 * start (the radio on a TV). UI thread only.
 */
class StartedControllers : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void add(const QString &typeName) { m_started.insert(typeName); }

    /** @brief @p make builds the controller when it is first asked for and returns whether it started. */
    void makeOnFirstUse(const QString &typeName, std::function<bool()> make);

    /** @brief Whether @p typeName started; one made on first use is made now. */
    Q_INVOKABLE bool has(const QString &typeName);

private:
    QSet<QString> m_started;
    QHash<QString, std::function<bool()>> m_onFirstUse;
};

ZELTO_QML_SINGLETON(StartedControllers)

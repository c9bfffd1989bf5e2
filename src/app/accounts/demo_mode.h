#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqml.h>

class UsersController;

/**
 * @brief Starts demo mode: stores the demo user, makes it active, clears the content of the
 * previous account and opens the dashboard, also after a failure.
 */
QCoro::Task<> launchDemoMode(UsersController *users);

/** @brief Demo mode for the register screen. */
class DemoMode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void launch();
};

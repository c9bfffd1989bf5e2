#pragma once

#include <QObject>

/**
 * @brief The settings flag that turns the top navigation bar on and off, as the bar sees it. The
 * settings above the bar implement it. UI thread only.
 */
class TopNavigationBarSetting : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool enableTopNavigationBar() const = 0;

Q_SIGNALS:
    void enableTopNavigationBarChanged();
};

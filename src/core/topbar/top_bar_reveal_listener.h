#pragma once

#include "core/topbar/top_navigation_bar_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

/**
 * @brief A page layout's entry in the top bar's reveal listeners, for QML: listed while enabled
 * (its page is the one on top), so a key-driven reveal reaches the topmost page and never a page
 * hidden below it. UI thread only.
 */
class TopBarRevealListener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TopNavigationBarController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit TopBarRevealListener(QObject *parent = nullptr);
    ~TopBarRevealListener() override;

    TopNavigationBarController *controller() const { return m_controller; }
    void setController(TopNavigationBarController *controller);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

Q_SIGNALS:
    void controllerChanged();
    void enabledChanged();
    void revealRequested();

private:
    void update();

    QPointer<TopNavigationBarController> m_controller;
    bool m_enabled{true};
    /** @brief The id of the listed entry; 0 while not listed. */
    int m_listenerId{0};
    QPointer<TopNavigationBarController> m_listedWith;
};

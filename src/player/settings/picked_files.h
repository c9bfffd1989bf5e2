#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/** @brief What the player's file dialogs offer, and the local path of what they picked. */
class PickedFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** @brief The twelve video types of the External Video page. */
    Q_INVOKABLE static QStringList videoNameFilters();
    Q_INVOKABLE static QStringList subtitleNameFilters();
    /** @brief The path of a picked local file; empty for anything that is not a local file. */
    Q_INVOKABLE static QString localPath(const QUrl &url);
};

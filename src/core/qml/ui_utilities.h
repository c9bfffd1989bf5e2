#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/** @brief Small actions the screens share. UI thread only. */
class UiUtilities : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** @brief Empties a TextField, TextInput or TextEdit, with no selection and no text being composed. */
    Q_INVOKABLE static void clearTextField(QObject *field);
    /** @brief Opens an http or https address in the default browser; true when the platform launched it. */
    Q_INVOKABLE static bool openExternalUrl(const QUrl &url);
};

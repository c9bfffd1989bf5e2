#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/** @brief What M3uFileDialog needs from C++: its filter and the picked file's local path. */
class M3uFilePicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** @brief The dialog's one name filter: files ending in .m3u or .m3u8. */
    Q_INVOKABLE static QStringList nameFilters();
    /** @brief The path of a picked local file; empty for anything that is not a local file. */
    Q_INVOKABLE static QString localPath(const QUrl &url);
};

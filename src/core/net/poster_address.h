#pragma once

#include <QString>
#include <QUrl>

/** @brief @p resolved as an address an image may be fetched from: http and https only, else empty. */
QUrl posterAddress(const QString &resolved);

#pragma once

#include "core/result.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QtQml/qqml.h>

#include <optional>

/** @brief One station as the radio directory lists it and as the radio boxes store it. */
struct RadioStation
{
    Q_GADGET
    QML_VALUE_TYPE(radioStation)
    Q_PROPERTY(QString stationuuid MEMBER stationuuid)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString url MEMBER url)
    /** @brief Empty when the station has none. */
    Q_PROPERTY(QString favicon READ faviconText)
    Q_PROPERTY(QString country READ countryText)
    Q_PROPERTY(QString language READ languageText)
    Q_PROPERTY(bool isFavorite MEMBER isFavorite)

public:
    QString stationuuid{};
    QString name{};
    QString url{};
    std::optional<QString> favicon{};
    std::optional<QString> country{};
    std::optional<QString> language{};
    std::optional<qint64> currentListeners{};
    std::optional<qint64> clickcount{};
    std::optional<qint64> bitrate{};
    std::optional<QString> codec{};
    bool isFavorite{false};

    /** @brief Fails when a required text is missing or a field has the wrong JSON type; null reads as absent. */
    static Result<RadioStation> fromJson(const QJsonObject &json);
    /** @brief All eleven keys; an absent value as null. */
    QJsonObject toJson() const;

    QString faviconText() const { return favicon.value_or(QString()); }
    QString countryText() const { return country.value_or(QString()); }
    QString languageText() const { return language.value_or(QString()); }

    bool operator==(const RadioStation &) const = default;
};

Q_DECLARE_METATYPE(RadioStation)

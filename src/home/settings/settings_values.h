#pragma once

#include "home/settings/settings_store.h"

#include <QString>
#include <QStringList>

#include <optional>

/** @brief The values the keychain and the preferences hold for the settings page, as last read. */
struct SettingsValues
{
    QString language{QStringLiteral("en")};
    QString streamFormat{QStringLiteral("MPEG-TS")};
    bool tmdbEnabled{true};
    bool showContinueWatching{true};
    bool showRecommendations{true};
    // The stored default, so a page shown before the load does not claim hardware decoding.
    bool hardwareDecoding{false};
    bool autoPlayNext{true};
    bool smartPreviewResume{true};
    int epgTimeShift{0};
    // The lists as read; the shown ones, with this visit's changes, are SettingsCategoryLists'.
    QStringList hiddenCategoryIds;
    bool hiddenReadable{true};
    QString appPin;
    QStringList lockedCategoryIds;
    bool locksReadable{true};
    double subtitleSize{SettingsStore::defaultSubtitleSize};
    QString subtitleBackground{QStringLiteral("Transparent")};
    QString contentFilter;
    QString recordingPath;
    QString userName;
    std::optional<qint64> expirySeconds;
};

#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

/** @brief Where a player's subtitle controller fetches one online subtitle from. UI thread only. */
class OnlineSubtitleSource
{
public:
    virtual ~OnlineSubtitleSource() = default;

    /** @brief The path of the saved file, or nothing; @p downloadUrl is empty when the search gave none. */
    virtual QCoro::Task<std::optional<QString>> downloadSubtitle(std::optional<QString> downloadUrl, QString fileId,
                                                                 QString fileName) = 0;
};

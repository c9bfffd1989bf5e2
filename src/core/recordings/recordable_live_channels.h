#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

/** @brief A live category the add-schedule dialog offers. */
struct RecordableCategory
{
    qint64 id{0};
    QString name;
};

/** @brief A live channel the add-schedule dialog offers. */
struct RecordableChannel
{
    qint64 streamId{0};
    QString name;
};

/** @brief The live categories and channels that can be scheduled for recording. UI thread only. */
class RecordableLiveChannels
{
public:
    virtual ~RecordableLiveChannels() = default;

    virtual QList<RecordableCategory> liveCategories() const = 0;
    /** @brief The channels of a live category; empty when they cannot be had. */
    virtual QCoro::Task<QList<RecordableChannel>> channelsOfCategory(QString categoryId) = 0;
};

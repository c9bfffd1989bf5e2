#pragma once

#include <QCoroTask>

/** @brief The setting: whether opening a previewed episode keeps the position the preview reached. */
class SmartPreviewResumeSetting
{
public:
    virtual ~SmartPreviewResumeSetting() = default;

    virtual QCoro::Task<bool> readSmartPreviewResume() = 0;
};

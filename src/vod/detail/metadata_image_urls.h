#pragma once

#include <QString>

/** @brief Picture addresses of metadata paths. */
class MetadataImageUrls
{
public:
    virtual ~MetadataImageUrls() = default;

    virtual QString imageUrl(const QString &path) const = 0;
};

#pragma once

/**
 * @brief The platform's picture-in-picture facility. The desktop has none; a platform that does
 * implements this and hands it to PipService.
 */
class PipPlatform
{
public:
    virtual ~PipPlatform() = default;
    /** @brief Enters picture-in-picture (or arms it for going to the background when @p automatic). */
    virtual bool enter(int aspectWidth, int aspectHeight, bool automatic) = 0;
    virtual bool disable() = 0;
};

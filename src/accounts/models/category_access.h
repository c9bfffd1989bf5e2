#pragma once

#include "core/async/fire_and_forget.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

/**
 * @brief Reads the catalogue's category locks now (its lists follow a change), then answers with its
 * categoryLocked or categoryOpenable for @p categoryId; nothing once the catalogue is gone. Live TV
 * and the film and series browser ask it at every opening. UI thread only.
 */
template <class Catalogue>
void answerCategoryAccess(Catalogue *catalogue, QString categoryId)
{
    Async::fireAndForget([](QPointer<Catalogue> self, QString id) -> QCoro::Task<> {
        co_await self->readCategoryLocks();
        if (!self)
            co_return;
        if (self->isCategoryLocked(id))
            Q_EMIT self->categoryLocked(id);
        else
            Q_EMIT self->categoryOpenable(id);
    }(catalogue, std::move(categoryId)));
}

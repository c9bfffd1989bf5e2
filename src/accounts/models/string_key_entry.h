#pragma once

#include <QString>
#include <QVariant>

#include <utility>

/** @brief The entry of @p key's text form and @p value: copies an object whose keys are not all texts into a text-keyed map. */
std::pair<QString, QVariant> toStringKeyEntry(const QVariant &key, const QVariant &value);

/*
 * Pairs a key's QVariant text form with its unchanged value.
 */
#include "accounts/models/string_key_entry.h"

std::pair<QString, QVariant> toStringKeyEntry(const QVariant &key, const QVariant &value)
{
    return {key.toString(), value};
}

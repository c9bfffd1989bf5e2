#include "started_controllers.h"

void StartedControllers::makeOnFirstUse(const QString &typeName, std::function<bool()> make)
{
    m_onFirstUse.insert(typeName, std::move(make));
}

bool StartedControllers::has(const QString &typeName)
{
    // take() removes the maker before it runs, so a failed start is not tried again by later
    // calls.
    if (const std::function<bool()> make = m_onFirstUse.take(typeName); make && make())
        add(typeName);
    return m_started.contains(typeName);
}

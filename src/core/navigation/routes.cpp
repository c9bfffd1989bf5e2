#include "core/navigation/routes.h"

QStringList Routes::all()
{
    return {QString::fromLatin1(dashboard), QString::fromLatin1(registerUser), QString::fromLatin1(usersList),
            QString::fromLatin1(login), QString::fromLatin1(settings)};
}

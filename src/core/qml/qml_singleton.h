#pragma once

#include <QJSEngine>
#include <QPointer>
#include <QtQml/qqml.h>

/**
 * @brief The live instance QML gets for T: the composition root provides it before the root QML
 * loads, and every engine then receives that object (C++ ownership). A T with
 * addEngine(QQmlEngine *) is told of each engine that reaches it. UI thread only.
 */
template <class T>
class QmlSingleton
{
public:
    /** @brief Null when T did not start: the pages that need it are not opened then. */
    static void provide(T *instance) { s_instance = instance; }

    static T *create(QQmlEngine *engine, QJSEngine *)
    {
        if (!s_instance) {
            qWarning("%s is not available: it failed to start", T::staticMetaObject.className());
            return nullptr;
        }
        QJSEngine::setObjectOwnership(s_instance.data(), QJSEngine::CppOwnership);
        if constexpr (requires(T &instance) { instance.addEngine(engine); })
            s_instance->addEngine(engine);
        return s_instance.data();
    }

private:
    static inline QPointer<T> s_instance;
};

/**
 * @brief Exposes the provided instance of Type to QML as the singleton Type. A foreign wrapper,
 * because Qt 6.4 builds its own copy of a default-constructible QML_SINGLETON class.
 */
#define ZELTO_QML_SINGLETON(Type)                                                                                      \
    struct Type##Singleton : QmlSingleton<Type>                                                                        \
    {                                                                                                                  \
        Q_GADGET                                                                                                       \
        QML_FOREIGN(Type)                                                                                              \
        QML_SINGLETON                                                                                                  \
        QML_NAMED_ELEMENT(Type)                                                                                        \
    };

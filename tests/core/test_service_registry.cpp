/*
 * Checks that the registry finds entries by type, keeps or replaces them as asked and destroys
 * them in reverse order, which the destructors of two small types record in a shared list.
 */
#include "core/registry/service_registry.h"

#include <QTest>

namespace {
// Shared by the tests, so each clears it first.
QStringList destroyedTags;

struct First
{
    explicit First(QString tag) : tag(std::move(tag)) {}
    ~First() { destroyedTags.append(tag); }
    QString tag;
};

struct Second
{
    ~Second() { destroyedTags.append(QStringLiteral("second")); }
};
} // namespace

class TestServiceRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsByTypeAndKeepsTheFirstWithPutIfAbsent()
    {
        destroyedTags.clear();
        ServiceRegistry registry;
        QCOMPARE(registry.find<First>(), nullptr);
        First *first = registry.put(new First(QStringLiteral("a")));
        QCOMPARE(registry.find<First>(), first);

        bool made = false;
        QCOMPARE(registry.putIfAbsent<First>([&] {
            // The flag shows that the factory isn't even called when an entry exists; comparing
            // pointers alone wouldn't prove that.
            made = true;
            return new First(QStringLiteral("b"));
        }),
                 first);
        QVERIFY(!made);
        QCOMPARE(registry.find<Second>(), nullptr);
    }

    void replacingDestroysTheOldEntryAndClearGoesLatestFirst()
    {
        destroyedTags.clear();
        {
            ServiceRegistry registry;
            registry.put(new First(QStringLiteral("old")));
            registry.put(new First(QStringLiteral("new")));
            QCOMPARE(destroyedTags, QStringList{QStringLiteral("old")});
            // The inner scope ends here and destroys the registry: "second" was put last and goes
            // first, then "new". "old" went earlier, when it was replaced.
            registry.put(new Second);
        }
        QCOMPARE(destroyedTags, (QStringList{QStringLiteral("old"), QStringLiteral("second"), QStringLiteral("new")}));
    }
};

QTEST_GUILESS_MAIN(TestServiceRegistry)
#include "test_service_registry.moc"

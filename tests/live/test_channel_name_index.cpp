/*
 * Checks that an index over channel names finds the positions that a scan ignoring case would
 * find, in ascending order. Each case builds a small pool of named channels, indexes a view of it
 * and compares the positions for one query.
 */
#include "live/channel_name_index.h"

#include <QtTest/QTest>

namespace {
ChannelView viewOf(const QStringList &names)
{
    LiveChannelList pool;
    for (qsizetype index = 0; index < names.size(); ++index) {
        // Ids start at 1, so an id never equals its own position and mixing up the two would show.
        LiveChannel channel;
        channel.stream_id = index + 1;
        channel.name = names.at(index);
        pool.append(channel);
    }
    return ChannelView::all(pool);
}
} // namespace

class TestChannelNameIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsWhatAScanOfTheNamesFinds_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qsizetype>>("expected");
        const QStringList names{"UK: News One HD", "Sport News", QString::fromUtf8("قناة الأخبار"),
                                QString::fromUtf8("Télé Zoo"), "news", "", "AB", "CD"};
        QTest::newRow("any case, every name") << names << "NEWS" << QList<qsizetype>{0, 1, 4};
        QTest::newRow("twice in one name counts once") << QStringList{"news news", "x"} << "news" << QList<qsizetype>{0};
        QTest::newRow("arabic") << names << QString::fromUtf8("الأخبار") << QList<qsizetype>{2};
        QTest::newRow("accented, other case") << names << QString::fromUtf8("TÉLÉ") << QList<qsizetype>{3};
        // "BC" exists only where the end of "AB" meets the start of "CD", so a hit would mean a
        // match ran across two names.
        QTest::newRow("never across two names") << names << "BC" << QList<qsizetype>{};
        // A plain contains test would accept all eight names here; the index is expected to return
        // none.
        QTest::newRow("empty query") << names << "" << QList<qsizetype>{};
        QTest::newRow("the last name") << names << "cd" << QList<qsizetype>{7};
    }

    void findsWhatAScanOfTheNamesFinds()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, query);
        QFETCH(QList<qsizetype>, expected);
        QCOMPARE(ChannelNameIndex::of(viewOf(names)).positionsMatching(query), expected);
    }

    void positionsAreThoseOfTheViewNotOfThePool()
    {
        const ChannelView all = viewOf({"alpha", "beta", "alphabet", "gamma"});
        // The view now reads alphabet, gamma, alpha. The query "alpha" therefore matches view
        // positions 0 and 2, while the matching pool positions would come out as 2 and 0.
        const ChannelView some = all.select({2, 3, 0});
        QCOMPARE(ChannelNameIndex::of(some).positionsMatching(u"alpha"), (QList<qsizetype>{0, 2}));
        QCOMPARE(some.select({0, 2}).name(1), QStringLiteral("alpha"));
    }
};

QTEST_MAIN(TestChannelNameIndex)
#include "test_channel_name_index.moc"

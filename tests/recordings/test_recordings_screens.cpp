#include <QTest>

class TestRecordingsScreens : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestRecordingsScreens)
#include "test_recordings_screens.moc"

#include "accounts/playlists/m3u_file_picker.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)

class TestM3uFileDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(m_engine.get());
        component.setData("import Zelto.Accounts\nM3uFileDialog {}", QUrl());
        m_dialog.reset(component.create());
        QVERIFY2(m_dialog, qPrintable(component.errorString()));
    }

    void cleanup()
    {
        m_dialog.reset();
        m_engine.reset();
    }

    void offersOnlyM3uFiles()
    {
        QCOMPARE(m_dialog->property("nameFilters").toStringList(), QStringList{"M3U playlists (*.m3u *.m3u8)"});
    }

    void acceptedFileGivesItsLocalPath()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("My Lists")));
        const QString path = folder.filePath(QStringLiteral("My Lists/tv.m3u8"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QSignalSpy spy(m_dialog.get(), SIGNAL(m3uFilePicked(QString)));
        QVERIFY(m_dialog->setProperty("selectedFile", QUrl::fromLocalFile(path)));
        // What the platform's dialog does when the user picks the file.
        QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "accepted"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toString(), path);
    }

    void onlyLocalFilesHaveAPath()
    {
        QCOMPARE(M3uFilePicker::localPath(QUrl(QStringLiteral("https://s.test/tv.m3u"))), QString());
        QCOMPARE(M3uFilePicker::localPath(QUrl()), QString());
    }

    void cancelledDialogPicksNothing()
    {
        QSignalSpy spy(m_dialog.get(), SIGNAL(m3uFilePicked(QString)));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tv.m3u"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(m_dialog->setProperty("selectedFile", QUrl::fromLocalFile(path)));
        QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "rejected"));
        QCOMPARE(spy.count(), 0);
    }

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_dialog;
};

QTEST_MAIN(TestM3uFileDialog)
#include "test_m3u_file_dialog.moc"

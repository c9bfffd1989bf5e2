#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>

Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)

int main(int argc, char *argv[])
{
    // libmpv renders through OpenGL, so the scene graph must use it too.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Zelto"));
    QGuiApplication::setApplicationName(QStringLiteral("Zelto Player"));
    // libmpv parses numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");

    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Zelto/App/MediaPlayerApp.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}

// Writes numbered entries into an encrypted box as fast as it can and prints each number once its
// write has returned, until it is killed.
#include "core/storage/box_store.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    BoxStore store(QString::fromLocal8Bit(argv[1]));
    const QByteArray key = QByteArray::fromHex(argv[2]);
    Result<Box *> box = store.open(QStringLiteral("burst"), key);
    if (!box) {
        std::fprintf(stderr, "%s\n", qPrintable(box.error()));
        return 1;
    }
    const QString payload(300, QLatin1Char('x'));
    for (int i = 0; i < 1000000; ++i) {
        const QVariantMap value{{QStringLiteral("i"), i}, {QStringLiteral("payload"), payload}};
        if (!box.value()->put(QStringLiteral("k%1").arg(i), value))
            return 1;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

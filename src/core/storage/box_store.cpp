#include "core/storage/box_store.h"

#include "core/core_log.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// Box names become file names: keep them to a plain, safe alphabet.
bool isValidBoxName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_]{1,64}$"));
    return pattern.match(name).hasMatch();
}

// Renames a box's files with the date, keeping them; gives the new path, or nothing when the box
// had no files.
Result<QString> moveBoxFilesAside(const QString &base)
{
    const QString aside = base + QDateTime::currentDateTime().toString(QStringLiteral(".yyyyMMdd-HHmmss-zzz")) + QStringLiteral(".bak");
    bool moved = false;
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (!QFile::exists(base + suffix))
            continue;
        if (!QFile::rename(base + suffix, aside + suffix))
            return Result<QString>::failure(QStringLiteral("cannot move %1 aside").arg(base + suffix));
        moved = true;
    }
    return Result<QString>::success(moved ? aside : QString());
}

// Opens a box's file. A damaged one is moved aside and reported, so that the next opening makes
// the box anew while the old files stay for whoever wants to look at them. Any thread.
Result<std::unique_ptr<Box>> openBoxFile(const QString &name, const QString &path, const std::optional<QByteArray> &key)
{
    using R = Result<std::unique_ptr<Box>>;
    Box::Opening opening = Box::open(name, path, key);
    if (opening.box)
        return R::success(std::move(opening.box));
    if (!opening.damaged)
        return R::failure(opening.error);
    const Result<QString> aside = moveBoxFilesAside(path);
    if (!aside) {
        Log::warning(lcCore(), QStringLiteral("[BoxStore] box %1 is damaged and stays in place (%2): %3")
                                   .arg(name, aside.error(), opening.error));
        return R::failure(opening.error);
    }
    Log::warning(lcCore(), QStringLiteral("[BoxStore] box %1 is damaged and was kept as %2: %3").arg(name, aside.value(), opening.error));
    return R::failure(QStringLiteral("%1 (the damaged box was kept as %2)").arg(opening.error, aside.value()));
}
} // namespace

BoxStore::BoxStore(QString directory) : m_directory(std::move(directory)) {}

BoxStore::~BoxStore() = default;

QString BoxStore::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/boxes");
}

Result<void> BoxStore::init()
{
    if (QDir().mkpath(m_directory))
        return Result<void>::success();
    return Result<void>::failure(QStringLiteral("cannot create the box folder %1").arg(m_directory));
}

Result<Box *> BoxStore::open(const QString &name, const std::optional<QByteArray> &key)
{
    if (!isValidBoxName(name))
        return Result<Box *>::failure(QStringLiteral("invalid box name %1").arg(name));
    if (Box *existing = box(name))
        return Result<Box *>::success(existing);
    Result<std::unique_ptr<Box>> opened = openBoxFile(name, filePath(name), key);
    if (!opened)
        return Result<Box *>::failure(opened.error());
    return Result<Box *>::success(adopt(name, std::move(opened).value()));
}

Box *BoxStore::adopt(const QString &name, std::unique_ptr<Box> box)
{
    Box *raw = box.get();
    m_open.emplace(name, std::move(box));
    return raw;
}

QCoro::Task<Result<Box *>> BoxStore::openWithTimeout(QString name, std::chrono::milliseconds limit)
{
    if (!isValidBoxName(name))
        co_return Result<Box *>::failure(QStringLiteral("invalid box name %1").arg(name));
    if (Box *existing = box(name))
        co_return Result<Box *>::success(existing);

    // The connection is made on a worker and used only on this thread afterwards, never by two at once.
    struct Opened
    {
        Box *box{nullptr};
        QString error;
    };
    auto *watcher = new QFutureWatcher<Opened>(this);
    auto outcome = std::make_shared<std::optional<Result<Box *>>>();
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, name, outcome] {
        watcher->deleteLater();
        const Opened opened = watcher->result();
        std::unique_ptr<Box> owned(opened.box);
        if (!owned)
            *outcome = Result<Box *>::failure(opened.error);
        else
            *outcome = Result<Box *>::success(box(name) ? box(name) : adopt(name, std::move(owned)));
        Q_EMIT boxOpeningSettled();
    });
    watcher->setFuture(QtConcurrent::run([name, path = filePath(name)] {
        Result<std::unique_ptr<Box>> opened = openBoxFile(name, path, std::nullopt);
        return opened ? Opened{std::move(opened).value().release(), {}} : Opened{nullptr, opened.error()};
    }));

    // Each call wakes on a timer of its own, so openings of other boxes never wake it. The timer
    // fires at the limit, or at once when this opening has settled.
    QTimer wake;
    wake.setSingleShot(true);
    connect(watcher, &QFutureWatcherBase::finished, &wake, [&wake] { wake.start(0); });
    wake.start(limit);
    co_await wake;
    if (!*outcome)
        co_return Result<Box *>::failure(timedOutError(name));
    co_return Result<Box *>(**outcome);
}

QString BoxStore::timedOutError(const QString &name)
{
    return QStringLiteral("Box %1 timed out").arg(name);
}

bool BoxStore::isOpen(const QString &name) const
{
    return m_open.contains(name);
}

Box *BoxStore::box(const QString &name) const
{
    auto it = m_open.find(name);
    return it == m_open.end() ? nullptr : it->second.get();
}

void BoxStore::close(const QString &name)
{
    m_open.erase(name);
}

Result<void> BoxStore::deleteFromDisk(const QString &name)
{
    if (!isValidBoxName(name))
        return Result<void>::failure(QStringLiteral("invalid box name %1").arg(name));
    close(name);
    const QString base = filePath(name);
    for (const QString &path : {base, base + QStringLiteral("-wal"), base + QStringLiteral("-shm")}) {
        if (QFile::exists(path) && !QFile::remove(path))
            return Result<void>::failure(QStringLiteral("cannot delete %1").arg(path));
    }
    return Result<void>::success();
}

Result<QString> BoxStore::moveAside(const QString &name)
{
    if (!isValidBoxName(name))
        return Result<QString>::failure(QStringLiteral("invalid box name %1").arg(name));
    close(name);
    return moveBoxFilesAside(filePath(name));
}

QString BoxStore::filePath(const QString &name) const
{
    return m_directory + QLatin1Char('/') + name + QStringLiteral(".sqlite");
}

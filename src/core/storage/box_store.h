#pragma once

#include "core/result.h"
#include "core/storage/box.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>

#include <map>
#include <memory>
#include <optional>

/**
 * @brief The box store: one SQLite file per named box in one folder. Opened boxes stay open until
 * closed or the store goes away. UI thread only.
 */
class BoxStore : public QObject
{
    Q_OBJECT

public:
    explicit BoxStore(QString directory = defaultDirectory());
    ~BoxStore() override;

    /** @brief The boxes folder inside the application data folder. */
    static QString defaultDirectory();

    /** @brief Creates the folder; the store cannot open boxes before this succeeds. */
    Result<void> init();

    /**
     * @brief Opens (or returns the already open) box; @p key makes it an encrypted box. A damaged
     * box fails to open and is moved aside (as moveAside does), so the next opening makes it anew.
     */
    Result<Box *> open(const QString &name, const std::optional<QByteArray> &key = std::nullopt);
    /**
     * @brief Opens a plain box on a worker thread and waits at most @p limit. A late opening is not
     * cancelled: the box joins the store when it completes.
     */
    QCoro::Task<Result<Box *>> openWithTimeout(QString name, std::chrono::milliseconds limit);
    static QString timedOutError(const QString &name);
    bool isOpen(const QString &name) const;
    Box *box(const QString &name) const;
    void close(const QString &name);

    /** @brief Closes the box and removes its files; absent files count as deleted. */
    Result<void> deleteFromDisk(const QString &name);

    /**
     * @brief Closes the box and renames its files with the date, keeping them; returns the new path,
     * or an empty one when the box had no files.
     */
    Result<QString> moveAside(const QString &name);

    QString filePath(const QString &name) const;
    const QString &directory() const { return m_directory; }

Q_SIGNALS:
    /** @brief A background opening finished, also one whose caller stopped waiting. */
    void boxOpeningSettled();

private:
    Box *adopt(const QString &name, std::unique_ptr<Box> box);

    QString m_directory;
    std::map<QString, std::unique_ptr<Box>> m_open;
};

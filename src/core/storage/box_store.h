#pragma once

#include "core/result.h"
#include "core/storage/box.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

/**
 * @brief The box store: one SQLite file per named box in one folder. Opened boxes stay open until
 * closed or the store goes away. UI thread only.
 */
class BoxStore
{
public:
    explicit BoxStore(QString directory = defaultDirectory());

    /** @brief The boxes folder inside the application data folder. */
    static QString defaultDirectory();

    /** @brief Creates the folder; the store cannot open boxes before this succeeds. */
    Result<void> init();

    /** @brief Opens (or returns the already open) box; @p key makes it an encrypted box. */
    Result<Box *> open(const QString &name, const std::optional<QByteArray> &key = std::nullopt);
    bool isOpen(const QString &name) const;
    Box *box(const QString &name) const;
    void close(const QString &name);

    /** @brief Closes the box and removes its files; absent files count as deleted. */
    Result<void> deleteFromDisk(const QString &name);

    /** @brief Closes the box and renames its files with the date, keeping them; returns the new path. */
    Result<QString> moveAside(const QString &name);

    QString filePath(const QString &name) const;
    const QString &directory() const { return m_directory; }

private:
    QString m_directory;
    std::map<QString, std::unique_ptr<Box>> m_open;
};

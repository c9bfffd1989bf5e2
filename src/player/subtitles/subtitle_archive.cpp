/*
 * Finds the first subtitle in a ZIP held in memory and returns its unpacked bytes, bounded by a
 * size limit. firstSubtitle opens the buffer through libzip, walks the entries by index and lets
 * the first matching name decide the result. The two closers release the handles on return, the
 * entry before its archive.
 */
#include "player/subtitles/subtitle_archive.h"

#include <zip.h>

#include <memory>

namespace {
struct ArchiveCloser
{
    // Closes the archive without writing anything back, which suits a read-only view of the
    // caller's buffer.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

bool isSubtitleName(const QString &name)
{
    return name.endsWith(QLatin1String(".srt")) || name.endsWith(QLatin1String(".vtt"));
}
} // namespace

namespace SubtitleArchive {
bool looksLikeZip(const QByteArray &body)
{
    return body.size() > 4 && body.startsWith("PK");
}

Result<SubtitleArchiveEntry> firstSubtitle(const QByteArray &zip, qint64 maxBytes)
{
    using Found = Result<SubtitleArchiveEntry>;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the buffer with the caller, so the bytes have to stay in place
    // until the archive is closed.
    zip_source_t *source = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &error);
    if (!source) {
        const QString message = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return Found::failure(message);
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // and frees it.
        zip_source_free(source);
        const QString message = QStringLiteral("Not a readable ZIP archive: ") + QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return Found::failure(message);
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            continue;
        const QString name = QString::fromUtf8(stat.name);
        if (!isSubtitleName(name))
            continue;
        // An unknown size counts as too large, and the search ends here instead of trying a later
        // entry.
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > zip_uint64_t(maxBytes))
            return Found::failure(QStringLiteral("The subtitle inside the archive is larger than %1 bytes").arg(maxBytes));
        std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(index), 0));
        if (!file)
            return Found::failure(QString::fromUtf8(zip_strerror(archive.get())));
        // The declared size is checked above; reading one byte more catches an entry that lies about it.
        QByteArray bytes(qsizetype(stat.size) + 1, Qt::Uninitialized);
        // With a declared size and a limit of 10 the buffer holds 11 bytes, so an eleventh byte
        // makes total 11 and is refused below.
        qsizetype total = 0;
        while (total < bytes.size()) {
            // zip_fread may return fewer bytes than asked for, so reading goes on until the entry
            // ends or the buffer is full.
            const zip_int64_t read = zip_fread(file.get(), bytes.data() + total, zip_uint64_t(bytes.size() - total));
            if (read < 0)
                return Found::failure(QString::fromUtf8(zip_file_strerror(file.get())));
            if (read == 0)
                break;
            total += qsizetype(read);
        }
        if (total > maxBytes)
            return Found::failure(QStringLiteral("The subtitle inside the archive is larger than %1 bytes").arg(maxBytes));
        bytes.truncate(total);
        return Found::success(SubtitleArchiveEntry{name, std::move(bytes)});
    }
    return Found::failure(QStringLiteral("No .srt or .vtt file in the archive"));
}
} // namespace SubtitleArchive

#include "platform/ProgramSettingsCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <optional>

namespace tarvok {

namespace {

// Anything larger is no settings file of ours; load() answers for it, uncached.
constexpr qint64 kMaxCachedSize = ProgramSettings::kMaxFileSize;

qint64 NowNs() {
    return QDateTime::currentMSecsSinceEpoch() * 1'000'000;
}

#ifdef Q_OS_UNIX
qint64 Nanoseconds(const timespec& time) {
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}
#endif

// The stamp of a plain file small enough to cache; nothing for anything else.
std::optional<ProgramSettingsCache::Stamp> StampOf(const QString& path) {
#ifndef Q_OS_UNIX
    Q_UNUSED(path);
    return std::nullopt; // no stamp to trust: every question reads the file
#else
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > kMaxCachedSize)
        return std::nullopt;
    return ProgramSettingsCache::Stamp{quint64(info.st_dev), quint64(info.st_ino),
                                       qint64(info.st_size), Nanoseconds(info.st_mtim),
                                       Nanoseconds(info.st_ctim)};
#endif
}

std::optional<QByteArray> ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(kMaxCachedSize);
}

} // namespace

bool ProgramSettingsCache::stillCurrent(Entry& entry, const QString& path,
                                        const Stamp& stamp) const {
    if (!(entry.stamp == stamp))
        return false;
    if (entry.checkedAtNs - stamp.changedNs > m_trustAfterNs)
        return true;
    const qint64 now = NowNs();
    const std::optional<QByteArray> bytes = ReadBytes(path);
    if (!bytes || *bytes != entry.bytes)
        return false;
    entry.checkedAtNs = now;
    return true;
}

ProgramSettings ProgramSettingsCache::settings(const QString& dataDir) {
    const QString path = QDir(dataDir).filePath(ProgramSettings::kFileName);
    const QMutexLocker lock(&m_mutex);
    const std::optional<Stamp> stamp = StampOf(path);
    if (!stamp) {
        // Missing, not a plain file or too large: cheap or rare, answered as always.
        m_entries.remove(path);
        return ProgramSettings::load(dataDir);
    }
    auto found = m_entries.find(path);
    if (found != m_entries.end() && stillCurrent(*found, path, *stamp))
        return found->settings;
    // Taken before reading: a write during the read makes the entry too recent to trust.
    const qint64 readAt = NowNs();
    const std::optional<QByteArray> bytes = ReadBytes(path);
    if (!bytes) {
        m_entries.remove(path);
        return ProgramSettings::load(dataDir);
    }
    const ProgramSettings read = ProgramSettings::fromBytes(*bytes);
    m_entries.insert(path, Entry{*stamp, readAt, *bytes, read});
    return read;
}

void ProgramSettingsCache::forget(const QString& dataDir) {
    const QMutexLocker lock(&m_mutex);
    m_entries.remove(QDir(dataDir).filePath(ProgramSettings::kFileName));
}

namespace {

ProgramSettingsCache& TheCache() {
    static ProgramSettingsCache cache;
    return cache;
}

} // namespace

ProgramSettings CurrentProgramSettings(const QString& dataDir) {
    return TheCache().settings(dataDir);
}

void ForgetCurrentProgramSettings(const QString& dataDir) {
    TheCache().forget(dataDir);
}

} // namespace tarvok

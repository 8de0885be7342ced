#pragma once

#include "platform/ProgramSettings.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <chrono>

namespace tarvok {

// The settings file of a data folder as last read, so that a dial or a tool tip does not
// read and parse it each time. The file's identity, size and time stamps tell a change;
// while its change time is too recent for them to be trusted, its bytes are compared, so a
// file written by hand or by another process is seen at the next question, as before.
class ProgramSettingsCache {
public:
    // File times come from a clock that lags the real one by a tick or so; a change time
    // this close to the moment of reading may hide a second write of the same size.
    static constexpr std::chrono::nanoseconds kDefaultTrustAfter = std::chrono::seconds(2);

    explicit ProgramSettingsCache(std::chrono::nanoseconds trustAfter = kDefaultTrustAfter)
        : m_trustAfterNs(trustAfter.count()) {}

    ProgramSettings settings(const QString& dataDir);
    void forget(const QString& dataDir);

    // What tells one state of the file from another without reading it.
    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    struct Entry {
        Stamp stamp;
        qint64 checkedAtNs = 0; // the clock when the bytes were last compared or read
        QByteArray bytes;
        ProgramSettings settings;
    };

    bool stillCurrent(Entry& entry, const QString& path, const Stamp& stamp) const;

    const qint64 m_trustAfterNs;
    QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};

// The settings of `dataDir` through the program's one cache.
ProgramSettings CurrentProgramSettings(const QString& dataDir);
// Drops what the cache holds for `dataDir`: the program has just written the file.
void ForgetCurrentProgramSettings(const QString& dataDir);

} // namespace tarvok

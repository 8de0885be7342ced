#pragma once

#include "core/files/FileError.h"
#include "core/phonebook/PhoneEntry.h"

#include <QHash>
#include <QString>
#include <vector>

namespace tarvok {

// What ties one entry of the list to the card it came from.
struct CardLink {
    QString href;
    int tel = 0; // which TEL of the card, 0-based
    PhoneEntry entry;

    friend bool operator==(const CardLink&, const CardLink&) = default;
};

// A change made in the list and not yet on the server.
struct LocalChange {
    enum class Kind { Added, Changed, Removed };
    Kind kind = Kind::Added;
    QString href; // empty for Added
    int tel = 0;
    PhoneEntry before; // as last synced (Changed, Removed)
    PhoneEntry after;  // as the list has it now (Added, Changed)

    friend bool operator==(const LocalChange&, const LocalChange&) = default;
};

// Everything a connected list keeps beside Brisel.DAT between syncs.
struct SyncState {
    QString syncToken;
    QHash<QString, QString> etags; // every card known, by href; also those that gave nothing
    std::vector<CardLink> links;
    std::vector<LocalChange> queue;

    friend bool operator==(const SyncState&, const SyncState&) = default;
};

// "Adressbuch-1.sync" for list 1: beside Brisel.DAT.
QString SyncStateFileName(int list);

// Reads the state of `list` (1..4) from `dir`; a missing file is an empty state. False with
// the error when the file exists but cannot be read.
bool ReadSyncState(const QString& dir, int list, SyncState& state, FileError* error);
// Writes it the careful way the data files are written.
bool WriteSyncState(const QString& dir, int list, const SyncState& state, FileError* error);

} // namespace tarvok

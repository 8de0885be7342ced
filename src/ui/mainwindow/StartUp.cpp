/*
 * Loads the data files at start and decides what the main window shows first. LoadDataFiles opens
 * the phone book and settings file, then the provider table, and fills the shared AppState. Every
 * outcome other than a plain read leads to a message box. A damaged phone file can be replaced by
 * its backup if the user agrees. The returned Next is EndProgram when the phone file cannot be
 * used or the user declines to start with a damaged provider file; otherwise it is ShowLists or
 * ShowOptions, as the phone file decided.
 */
#include "ui/mainwindow/StartUp.h"

#include "core/phonebook/PhoneFile.h"
#include "core/providers/ProviderFile.h"
#include "texts/FileErrorText.h"
#include "ui/widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvok {

namespace {

const QString kAbort = QStringLiteral("Das Programm wird abgebrochen");

} // namespace

StartUp::StartUp(AppState& state, QWidget* parent)
    : m_state(state)
    , m_parent(parent) {}

StartUp::Next StartUp::LoadDataFiles() {
    m_state.CurrentTab = 1;
    const Next next = openPhoneFile();
    // The provider table is read only once the phone file is usable; on EndProgram it is left
    // untouched.
    if (next == Next::EndProgram)
        return next;
    // A provider problem the user will not accept ends the program even though the phone file
    // opened. Otherwise the phone file's answer stands: Created followed by a good provider file
    // still gives ShowOptions.
    if (!loadProviders())
        return Next::EndProgram;
    return next;
}

StartUp::Next StartUp::openPhoneFile() {
    const PhoneFileOpening opening = OpenPhoneFile(m_state.dataDir, m_state.phoneBook);
    switch (opening.outcome) {
    // A file that was read or converted starts straight with the lists; only a newly created file
    // sends the user to the settings.
    case PhoneFileOpening::Outcome::Read:
    case PhoneFileOpening::Outcome::Converted:
        return Next::ShowLists;
    case PhoneFileOpening::Outcome::Created:
        MessageBox::information(
            m_parent, MessageBox::kTitle,
            QStringLiteral("Es wurde eine neue Telefon- und Einstellungendatei angelegt.") + u'\n' +
                QStringLiteral("Sie sollten daher die Programmeinstellungen jetzt überprüfen!"));
        return Next::ShowOptions;
    case PhoneFileOpening::Outcome::Incompatible:
        MessageBox::critical(m_parent, MessageBox::kTitle,
                             QStringLiteral("Die Telefonliste ist nicht kompatibel und") + u'\n' +
                                 QStringLiteral("kann daher nicht eingelesen werden.") +
                                 QStringLiteral("\n\n") + kAbort);
        return Next::EndProgram;
    case PhoneFileOpening::Outcome::Damaged:
        // With a readable backup the user may choose it. Without one, the program ends and neither
        // file is touched.
        if (opening.backupReadable)
            return offerPhoneBackup(FileErrorText(opening.error));
        MessageBox::critical(m_parent, MessageBox::kTitle,
                             FileErrorText(opening.error) + QStringLiteral("\n\n") +
                                 QStringLiteral("Auch die Sicherungskopie „%1“ ist nicht lesbar.")
                                     .arg(QLatin1String(kPhoneBackupName)) +
                                 QStringLiteral("\n\n") + kAbort +
                                 QStringLiteral(", beide Dateien bleiben unverändert."));
        return Next::EndProgram;
    case PhoneFileOpening::Outcome::SaveFailed: {
        // The data read (or the defaults) are in memory; the next save tries again.
        MessageBox::critical(m_parent, MessageBox::kTitle,
                             FileErrorText(opening.error) + QStringLiteral("\n\n") +
                                 QStringLiteral("Änderungen werden erst gesichert, wenn das "
                                                "Speichern wieder gelingt."));
        // After a failed save, whether the file exists on disk decides the first page. No file
        // means only the defaults are in memory, so the settings are shown as for a new file.
        const bool isNew =
            !QFileInfo::exists(QDir(m_state.dataDir).filePath(QLatin1String(kPhoneFileName)));
        return isNew ? Next::ShowOptions : Next::ShowLists;
    }
    }
    // Reached only by an outcome the switch does not list; such a value ends the program.
    return Next::EndProgram;
}

StartUp::Next StartUp::offerPhoneBackup(const QString& problem) {
    const bool fromBackup = MessageBox::question(
        m_parent, MessageBox::kTitle,
        problem + QStringLiteral("\n\n") +
            QStringLiteral("Die Sicherungskopie „%1“ ist in Ordnung. Soll das Programm mit "
                           "ihr starten?")
                .arg(QLatin1String(kPhoneBackupName)) +
            u'\n' +
            QStringLiteral("Die beschädigte Datei wird dabei unter einem anderen Namen "
                           "aufbewahrt."));
    // Declining ends the program with both files as they were.
    if (!fromBackup)
        return Next::EndProgram;

    QString keptAs;
    FileError error;
    // On success the phone book is filled from the backup and keptAs receives the name the damaged
    // file now has; on failure error describes what went wrong.
    if (!StartFromPhoneBackup(m_state.dataDir, m_state.phoneBook, &keptAs, &error)) {
        MessageBox::critical(m_parent, MessageBox::kTitle,
                             FileErrorText(error) + QStringLiteral("\n\n") + kAbort);
        return Next::EndProgram;
    }
    MessageBox::information(
        m_parent, MessageBox::kTitle,
        QStringLiteral("Das Programm arbeitet mit der Sicherungskopie weiter.") + u'\n' +
            QStringLiteral("Die beschädigte Datei wurde als „%1“ aufbewahrt.")
                .arg(QFileInfo(keptAs).fileName()));
    return Next::ShowLists;
}

// A provider file that could not be read completely would be replaced by the rows read at
// the next change of the table; a copy under another name keeps what is in it.
bool StartUp::loadProviders() {
    FileError error;
    // When loading fails, the rows read before the failure stay in m_state.providers, and their
    // count goes into the message below.
    if (LoadProviderFile(m_state.dataDir, m_state.providers, &error))
        return true;

    const QString problem =
        FileErrorText(error) + QStringLiteral("\n\n") +
        QStringLiteral("Es wurden %1 Anbieter übernommen.").arg(m_state.providers.rowCount());
    const QString keptAs = keepDamagedCopy(QLatin1String(kProviderFileName));
    if (!keptAs.isEmpty()) {
        MessageBox::exclamation(m_parent, MessageBox::kTitle,
                                problem + u'\n' +
                                    QStringLiteral("Die Datei wurde unverändert als „%1“ "
                                                   "aufbewahrt.")
                                        .arg(keptAs));
        // With a copy kept, the start goes on without asking.
        return true;
    }
    // With no copy kept, the user's answer decides: yes returns true, and the start continues with
    // the rows read.
    return MessageBox::question(
        m_parent, MessageBox::kTitle,
        problem + u'\n' +
            QStringLiteral("Eine Kopie der Datei konnte nicht angelegt werden. Die nächste "
                           "Änderung der Anbieterliste ersetzt die Datei durch die "
                           "übernommenen Anbieter.") +
            QStringLiteral("\n\n") + QStringLiteral("Soll das Programm trotzdem starten?"));
}

// Returns the name of the copy, or empty when none could be made. The names follow those
// the phone book file gets when it is damaged.
QString StartUp::keepDamagedCopy(const QString& fileName) const {
    const QDir dir(m_state.dataDir);
    // Candidate names run "X.damaged", "X.damaged-2" and so on up to "X.damaged-999"; the first
    // name not yet taken is used.
    for (int n = 1; n < 1000; ++n) {
        const QString name = fileName + QStringLiteral(".damaged") +
                             (n == 1 ? QString() : u'-' + QString::number(n));
        if (QFileInfo::exists(dir.filePath(name)))
            continue;
        // Only the first free name is tried: a failed copy returns empty instead of moving on to
        // the next name.
        return QFile::copy(dir.filePath(fileName), dir.filePath(name)) ? name : QString();
    }
    // Empty also when all 999 names are taken.
    return {};
}

} // namespace tarvok

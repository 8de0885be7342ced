/*
 * Prints the call journal as CSV. It opens the file read-only only when it exists, reads the calls
 * from `since` on, oldest first, and writes JournalCsv's text.
 */
#include "app/JournalCommand.h"

#include "core/journal/CallJournal.h"
#include "texts/JournalTexts.h"

#include <QFileInfo>

namespace tarvok {

int PrintJournal(const QString& dataDir, const QDate& since, std::FILE* out, std::FILE* err) {
    CallJournal journal(dataDir);
    QList<CallRecord> calls;
    // Without the file, no open is tried and calls stays empty, so the command still succeeds.
    if (QFileInfo::exists(journal.filePath())) {
        if (journal.openReadOnly() != CallJournal::OpenResult::Opened) {
            const QString text =
                QStringLiteral("tarvok-pro: ") + JournalUnreadableText(journal.filePath()) + u'\n';
            std::fputs(text.toUtf8().constData(), err);
            return 1;
        }
        JournalQuery query;
        query.since = since;
        calls = journal.oldestFirst(query);
    }
    const QByteArray text = JournalCsv(calls);
    std::fwrite(text.constData(), 1, size_t(text.size()), out);
    // A failed flush, for example on a full disk, turns into exit code 1.
    return std::fflush(out) == 0 ? 0 : 1;
}

} // namespace tarvok

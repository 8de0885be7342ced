/*
 * Counts how an update changed the provider table by grouping the rows of both tables under a key
 * of network code and name. Within each group, rows that compare equal in both tables cancel out
 * first. What is left is paired one to one as changed; any surplus on the after side counts as
 * added, and any surplus on the before side counts as removed.
 */
#include "core/providers/ProviderTableChanges.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace tarvok {

namespace {

using Rows = std::vector<ProviderRecord>;

struct Matched {
    Rows before;
    Rows after;
};

QString KeyOf(const ProviderRecord& row) {
    // A unit separator cannot come from the file or the editor.
    return row.NetworkCode + QChar(0x1f) + row.Name;
}

} // namespace

ProviderTableChanges CompareProviderTables(const ProviderTable& before,
                                           const ProviderTable& after) {
    QHash<QString, Matched> byKey;
    for (int i = 0; i < before.rowCount(); ++i)
        byKey[KeyOf(before.row(i))].before.push_back(before.row(i));
    for (int i = 0; i < after.rowCount(); ++i)
        byKey[KeyOf(after.row(i))].after.push_back(after.row(i));

    ProviderTableChanges changes;
    for (Matched& rows : byKey) {
        // Identical rows are unchanged; pair them off first.
        Rows unmatched;
        for (ProviderRecord& row : rows.after) {
            auto same = std::find(rows.before.begin(), rows.before.end(), row);
            if (same != rows.before.end())
                rows.before.erase(same);
            else
                unmatched.push_back(std::move(row));
        }
        // Example: two rows left before and three unmatched after give two changed, one added and
        // none removed.
        const int paired = int(std::min(rows.before.size(), unmatched.size()));
        changes.changed += paired;
        changes.added += int(unmatched.size()) - paired;
        changes.removed += int(rows.before.size()) - paired;
    }
    return changes;
}

} // namespace tarvok

#pragma once

#include "core/providers/ProviderRecord.h"
#include "support/ProviderRows.h"

#include <QStringView>

#include <algorithm>

// Tests describe provider tables in the texts the columns show; these read such texts
// back into records, the way a person reads the table.
namespace tarvok {

// The numeric value of the text up to the first character that cannot belong to a
// number ("08h" gives 8); 0 when there is none.
inline int LeadingNumber(QStringView text) {
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    long long value = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        value = std::min(value * 10 + (text[pos].unicode() - u'0'), 1LL << 31);
        ++pos;
    }
    value = negative ? -value : value;
    return int(std::clamp(value, -32768LL, 32767LL));
}

// A record read back from six column texts: "Tag" compared exactly, the hours by their
// leading numbers, "Weite" searched for N, F and A.
inline ProviderRecord ProviderRecordFrom(const ProviderRow& row) {
    const QString& day = row[ColTag];
    const QString& distance = row[ColWeite];
    ProviderRecord record;
    record.Name = row[ColName];
    record.NetworkCode = row[ColNetz];
    record.MoFr = day == u"Mo-Fr" || day == u"Immer";
    record.SaSo = day == u"Sa-So" || day == u"Immer";
    record.StartHour = LeadingNumber(row[ColAb]);
    record.EndHour = LeadingNumber(row[ColBis]);
    record.Near = distance.contains(u'N');
    record.Far = distance.contains(u'F');
    record.Abroad = distance.contains(u'A');
    return record;
}

} // namespace tarvok

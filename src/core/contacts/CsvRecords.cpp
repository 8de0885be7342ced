/*
 * Splits CSV text into records of fields and guesses the separator. RecordReader keeps the
 * position and line count across its calls and reads one record per call; SplitCsv calls it until
 * the text ends, skips blank records and stops at the record limit or at an unclosed quote.
 * DetectCsvSeparator looks only at the first line, outside quotes.
 */
#include "core/contacts/CsvRecords.h"

#include <array>

namespace tarvok {

namespace {

bool isLineEnd(QChar c) {
    return c == u'\n' || c == u'\r';
}

// Reads one record from `pos`; counts the line breaks it passes in `line`.
class RecordReader {
public:
    RecordReader(QStringView text, QChar separator)
        : m_text(text)
        , m_separator(separator) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    int line() const { return m_line; }

    // False for a quote that is never closed.
    bool read(QStringList& fields) {
        QString field;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            // A quote opens a quoted part only at a field's start. After that part m_inField is
            // set, so in `"ab"cd` the "cd" is added as plain text and the field reads "abcd", and
            // after an empty `""` a further quote is literal.
            if (c == u'"' && field.isEmpty() && !m_inField) {
                if (!readQuoted(field))
                    return false;
                m_inField = true;
            } else if (c == m_separator) {
                fields << field;
                field.clear();
                m_inField = false;
                ++m_pos;
            } else if (isLineEnd(c)) {
                skipLineEnd();
                break;
            } else {
                field += c;
                m_inField = true;
                ++m_pos;
            }
        }
        // The last field is always added: "a,b," gives three fields, the last one empty, and an
        // empty line gives one empty field.
        fields << field;
        // Reset here so that the next record starts outside a field.
        m_inField = false;
        return true;
    }

private:
    bool readQuoted(QString& field) {
        ++m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == u'"') {
                // A doubled quote inside quotes is one literal quote.
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'"') {
                    field += u'"';
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return true;
            }
            // A line break inside quotes becomes "\n" and is counted, so the next record's line
            // number stays right.
            if (isLineEnd(c)) {
                skipLineEnd();
                field += u'\n';
                continue;
            }
            field += c;
            ++m_pos;
        }
        // The text ended inside quotes.
        return false;
    }

    void skipLineEnd() {
        // CR LF counts as one break, and so does a lone CR or a lone LF.
        if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    QStringView m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_inField = false;
};

} // namespace

CsvRecords SplitCsv(QStringView text, QChar separator, size_t maxRecords) {
    CsvRecords result;
    RecordReader reader(text, separator);
    while (!reader.atEnd()) {
        // Taken before reading, so a record with quoted line breaks keeps the line it starts on.
        const int line = reader.line();
        QStringList fields;
        if (!reader.read(fields)) {
            // Nothing of the text is kept once a quote is never closed.
            result.records.clear();
            result.openQuoteLine = line;
            return result;
        }
        // A line of nothing but blanks is skipped and does not count toward the limit; "," is
        // kept, since it gives two fields.
        if (fields.size() == 1 && fields.first().trimmed().isEmpty())
            continue;
        // Checked before adding, so exactly maxRecords are kept and the next record sets tooMany.
        if (result.records.size() == maxRecords) {
            result.tooMany = true;
            return result;
        }
        result.records.push_back({line, fields});
    }
    return result;
}

QChar DetectCsvSeparator(QStringView text) {
    constexpr std::array<char16_t, 3> kCandidates{u',', u';', u'\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote toggles twice and so leaves the state as it was.
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && isLineEnd(c))
            break;
        else if (!quoted) {
            for (size_t i = 0; i < kCandidates.size(); ++i)
                counts[i] += c == kCandidates[i] ? 1 : 0;
        }
    }
    // Only a strictly higher count replaces the earlier candidate, so ties and a line with none of
    // them give comma. "a;b;c,d" gives semicolon, at 2 against 1.
    size_t best = 0;
    for (size_t i = 1; i < counts.size(); ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return QChar(kCandidates[best]);
}

} // namespace tarvok

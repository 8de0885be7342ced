/*
 * Builds JSON text byte by byte as begin, value and end calls arrive, with no document tree in
 * between. A stack of levels holds each open container's closing bracket and whether it has a
 * member yet. Every member first goes through nextMember, which writes the comma and the indent,
 * and then through appendKey or appendEscaped. Calls must nest: the first call opens the top
 * level, each begin is matched by one end, and the text is whole once the stack is empty again.
 * String content is escaped to JSON and written as UTF-8.
 */
#include "addressbook/IndentedJson.h"

namespace tarvok {

namespace {

// Maps 0..15 to a lowercase hex digit, e.g. 11 gives 'b'.
char hexDigit(unsigned value) {
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

// Encodes a code point of 0x80 or above as two to four UTF-8 bytes: the lead byte holds the top
// bits and each following byte six bits. For example U+00E9 gives 0xc0|3 = 0xc3, then 0x80|0x29 =
// 0xa9. ASCII never reaches here.
void appendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
    } else if (code < 0x10000) {
        out += char(0xe0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3f));
    } else {
        out += char(0xf0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3f));
        out += char(0x80 | ((code >> 6) & 0x3f));
    }
    // The last six bits close the sequence for all three lengths.
    out += char(0x80 | (code & 0x3f));
}

void appendUnicodeEscape(QByteArray& out, char16_t unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hexDigit((unit >> shift) & 0xf);
}

} // namespace

IndentedJson::IndentedJson() {
    m_text.reserve(64 * 1024);
}

void IndentedJson::beginObject(const char* key) {
    open('{', key);
}

void IndentedJson::beginArray(const char* key) {
    open('[', key);
}

// The top level has no parent, so it gets no separator, indent or key. Nested containers are
// members of the enclosing level.
void IndentedJson::open(char bracket, const char* key) {
    if (!m_levels.empty()) {
        nextMember();
        appendKey(key);
    }
    m_text += bracket;
    m_text += '\n';
    // A new level starts empty, so end can tell whether a line break is owed before the closing
    // bracket.
    m_levels.push_back({bracket == '{' ? '}' : ']', true});
}

// There must be an open level; back() on an empty stack is undefined.
void IndentedJson::end() {
    const Level level = m_levels.back();
    m_levels.pop_back();
    // An empty container puts its closing bracket on the line after the opening one. A filled one
    // first ends its last member's line.
    if (!level.empty)
        m_text += '\n';
    // The indent comes after the pop, so the closing bracket lines up with the line that opened
    // the container.
    m_text.append(4 * qsizetype(m_levels.size()), ' ');
    m_text += level.closing;
    // Only the closing of the top level ends the text with a line break.
    if (m_levels.empty())
        m_text += '\n';
}

// The separator after the previous member and the indent.
void IndentedJson::nextMember() {
    Level& level = m_levels.back();
    if (!level.empty)
        m_text += ",\n";
    level.empty = false;
    // Four spaces for each open level. A member of an object inside the top-level array is
    // indented by 8.
    m_text.append(4 * qsizetype(m_levels.size()), ' ');
}

// Inside an array there is none.
void IndentedJson::appendKey(const char* key) {
    if (!key)
        return;
    // A char key is written as it is, without escaping, so it must need none.
    m_text += '"';
    m_text += key;
    m_text += "\": ";
}

// This overload escapes its key, which suits keys taken from data such as hrefs.
void IndentedJson::value(const QString& key, const QString& text) {
    nextMember();
    m_text += '"';
    appendEscaped(key);
    m_text += "\": ";
    appendString(text);
}

void IndentedJson::value(const char* key, const QString& text) {
    nextMember();
    appendKey(key);
    appendString(text);
}

void IndentedJson::value(const char* key, qint64 number) {
    nextMember();
    appendKey(key);
    m_text += QByteArray::number(number);
}

void IndentedJson::appendString(const QString& text) {
    m_text += '"';
    appendEscaped(text);
    m_text += '"';
}

// As QJsonDocument escapes: quote, backslash and control characters; other text as UTF-8,
// a surrogate without its partner as \uXXXX.
void IndentedJson::appendEscaped(const QString& text) {
    // Walks UTF-16 code units, so a pair of surrogates arrives as two units.
    const auto* unit = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = unit + text.size();
    while (unit != end) {
        const char16_t u = *unit++;
        // Printable ASCII other than quote and backslash is copied unchanged, 0x7f included.
        if (u >= 0x20 && u < 0x80 && u != u'"' && u != u'\\') {
            m_text += char(u);
        } else if (u < 0x80) {
            const char* const named = u == u'"'    ? "\\\""
                                      : u == u'\\' ? "\\\\"
                                      : u == 0x8   ? "\\b"
                                      : u == 0xc   ? "\\f"
                                      : u == 0xa   ? "\\n"
                                      : u == 0xd   ? "\\r"
                                      : u == 0x9   ? "\\t"
                                                   : nullptr;
            if (named)
                m_text += named;
            else
                appendUnicodeEscape(m_text, u);
        } else if (QChar::isHighSurrogate(u) && unit != end && QChar::isLowSurrogate(*unit)) {
            appendUtf8(m_text, QChar::surrogateToUcs4(u, *unit++));
        } else if (QChar::isSurrogate(u)) {
            appendUnicodeEscape(m_text, u);
        } else {
            // The remaining units are BMP characters and take two or three bytes.
            appendUtf8(m_text, u);
        }
    }
}

} // namespace tarvok

/*
 * Reads vCard text into a ContactFileContent. unfold joins folded and soft-broken physical lines
 * into logical lines, and each logical line keeps the line number where it starts. parseProperty
 * splits a logical line into its name, group, parameters and raw value. Between BEGIN:VCARD and
 * END:VCARD at nesting depth 1, Card::take gathers the name parts, numbers, group labels and
 * address regions. At the matching END the card is handed to AppendContact. One Card value is
 * reused and reset at each outer BEGIN. The read ends in TooMany, MissingEnd or UnknownFormat when
 * the text calls for it.
 */
#include "core/contacts/VCardReader.h"

#include "core/contacts/AddressCountry.h"
#include "core/contacts/ContactText.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace tarvok {

namespace {

struct LogicalLine {
    QString text;
    int line = 0; // where it starts
};

struct Property {
    QString name;      // upper case, group removed
    // The group is kept so that the number can be matched with its X-ABLabel at the card's end,
    // because the label may come after the number.
    QString group;     // "ITEM2" of "item2.TEL": ties a label to its number
    QStringList types; // lower case TYPE values, bare 2.1 parameters included
    bool quotedPrintable = false;
    QByteArray charset;
    QString value; // raw, still escaped
};

bool isQuotedPrintableLine(QStringView line) {
    const qsizetype colon = line.indexOf(u':');
    return colon > 0 && line.left(colon).contains(u"QUOTED-PRINTABLE", Qt::CaseInsensitive);
}

// Joins folded lines (a leading blank or tab continues the line before) and the soft line
// breaks of QUOTED-PRINTABLE values (a trailing "=").
std::vector<LogicalLine> unfold(QStringView text) {
    std::vector<LogicalLine> lines;
    bool softBreak = false;
    int number = 0;
    qsizetype pos = 0;
    // Using <= also reads one empty physical line after a final line end. parseProperty rejects
    // that line because it has no colon.
    while (pos <= text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView physical = text.mid(pos, end - pos);
        ++number;
        // CR LF counts as one line end, while a lone CR or a lone LF each count as one.
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() &&
            text[end + 1] == u'\n')
            ++end;
        pos = end + 1;
        // After a soft break the next physical line is appended whole, even when it starts with a
        // blank.
        if (softBreak) {
            lines.back().text += physical;
        } else if (!lines.empty() && !physical.isEmpty() &&
                   (physical[0] == u' ' || physical[0] == u'\t')) {
            // Only the one leading blank or tab that marks the fold is dropped.
            lines.back().text += physical.mid(1);
        } else {
            lines.push_back({physical.toString(), number});
        }
        // lines is never empty here: the first pass always pushes a line, because lines starts
        // empty.
        const QString& current = lines.back().text;
        // A trailing "=" is only a soft break when QUOTED-PRINTABLE appears before the colon. For
        // example, "NOTE;ENCODING=QUOTED-PRINTABLE:abc=" loses its "=" and joins the next line.
        softBreak = current.endsWith(u'=') && isQuotedPrintableLine(current);
        if (softBreak)
            lines.back().text.chop(1);
    }
    return lines;
}

// Splits at `separator` outside double quotes.
QStringList splitOutsideQuotes(QStringView text, QChar separator) {
    QStringList parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            parts << text.mid(start, i - start).toString();
            start = i + 1;
        }
    }
    // The result always has at least one part, and quotes are left inside the parts.
    parts << text.mid(start).toString();
    return parts;
}

void addParameter(Property& property, const QString& parameter) {
    const qsizetype equals = parameter.indexOf(u'=');
    // A parameter without "=" has an empty key; these are the bare 2.1 forms such as "CELL" or
    // "QUOTED-PRINTABLE".
    const QString key = (equals < 0 ? QString() : parameter.left(equals)).trimmed().toUpper();
    QString value = (equals < 0 ? parameter : parameter.mid(equals + 1)).trimmed();
    value.remove(u'"');
    if (key == QLatin1String("ENCODING") ||
        (key.isEmpty() &&
         value.compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0)) {
        // ENCODING=BASE64 leaves the flag as it was, because |= only ever sets it.
        property.quotedPrintable |=
            value.compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0;
    } else if (key == QLatin1String("CHARSET")) {
        property.charset = value.toLatin1();
    } else if (key.isEmpty() || key == QLatin1String("TYPE")) {
        // For example, "TYPE=WORK,VOICE" adds "work" and "voice".
        for (const QString& type : value.split(u',', Qt::SkipEmptyParts))
            property.types << type.trimmed().toLower();
    } else if (key == QLatin1String("VALUE") &&
               value.compare(QLatin1String("uri"), Qt::CaseInsensitive) == 0) {
        property.types << QStringLiteral("uri");
    }
}

bool parseProperty(const QString& line, Property& property) {
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u':' && !quoted)
            colon = i;
    }
    // A missing colon, or one at the start of the line, leaves nothing to take as a name.
    if (colon <= 0)
        return false;
    const QStringList head = splitOutsideQuotes(QStringView(line).left(colon), u';');
    const QString name = head.first().trimmed().toUpper();
    // For example, "item2.TEL" gives the name "TEL" and the group "ITEM2". Without a dot, mid(0)
    // keeps the whole name.
    const qsizetype dot = name.lastIndexOf(u'.');
    property.name = name.mid(dot + 1);
    property.group = dot < 0 ? QString() : name.left(dot);
    for (qsizetype i = 1; i < head.size(); ++i)
        addParameter(property, head[i]);
    property.value = line.mid(colon + 1);
    return true;
}

QByteArray decodeQuotedPrintable(const QByteArray& in) {
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // The two hex digits must both exist. Otherwise, or when they do not parse, the "=" is
        // kept as a literal byte.
        if (in[i] == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(byte);
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    return out;
}

QString decodedValue(const Property& property) {
    if (!property.quotedPrintable)
        return property.value;
    const QByteArray charset = property.charset.isEmpty() ? QByteArray("utf-8") : property.charset;
    // The value is turned back into bytes before decoding, so that each "=XX" becomes one byte of
    // the named charset, with UTF-8 used when none is named.
    return DecodeNamedCharset(decodeQuotedPrintable(property.value.toUtf8()), charset);
}

// The text escapes of 3.0 and 4.0 (2.1 only escapes ";", which this covers too).
QString unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            // An escaped line break becomes a space so that the value stays on one entry line. Any
            // other escaped character stands for itself, so "\," gives "," and "\\" gives "\".
            out += (next == u'n' || next == u'N') ? QChar(u' ') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Components separated by unescaped ";", each unescaped.
QStringList components(QStringView text) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a backslash is skipped, so "\;" does not split. For example,
        // "Doe;Jane;;;" gives "Doe", "Jane" and three empty parts.
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == u';') {
            parts << unescape(text.mid(start, i - start)).trimmed();
            start = i + 1;
        }
    }
    parts << unescape(text.mid(start)).trimmed();
    return parts;
}

ContactKind kindOf(const QStringList& types) {
    const auto has = [&types](const char* type) { return types.contains(QLatin1String(type)); };
    // The first match in this order wins: fax comes before everything else, and mobile before
    // work. So "fax,work" gives WorkFax, and "cell,work" gives Mobile.
    if (has("fax"))
        return has("work")   ? ContactKind::WorkFax
               : has("home") ? ContactKind::HomeFax
                             : ContactKind::Fax;
    if (has("cell") || has("mobile") || has("iphone"))
        return ContactKind::Mobile;
    if (has("pager"))
        return ContactKind::Pager;
    if (has("video"))
        return ContactKind::Video;
    if (has("work"))
        return ContactKind::Work;
    if (has("home"))
        return ContactKind::Home;
    if (has("main"))
        return ContactKind::Main;
    return ContactKind::None;
}

// Apple writes its own kinds as labels, "_$!<Mobile>!$_", "_$!<HomeFAX>!$_".
std::optional<ContactKind> appleKind(const QString& label) {
    static const QRegularExpression apple(QStringLiteral("^_\\$!<(.*)>!\\$_$"));
    const QRegularExpressionMatch match = apple.match(label);
    if (!match.hasMatch())
        return std::nullopt;
    const QString word = match.captured(1).toLower();
    if (word.endsWith(QLatin1String("fax")))
        return kindOf({QStringLiteral("fax"), word.chopped(3)});
    return kindOf({word});
}

// A number with the label its group gives: an Apple kind replaces the card's type, any other
// label is the user's own word for the number.
FoundNumber labelled(FoundNumber number, const QString& label) {
    if (const std::optional<ContactKind> kind = appleKind(label)) {
        // An Apple word that kindOf does not know leaves the card's own type in place.
        if (*kind != ContactKind::None)
            number.kind = *kind;
    } else {
        // A group with no X-ABLabel reaches this line with an empty label.
        number.label = label;
    }
    return number;
}

// One card being read.
struct Card {
    int line = 0;
    QString familyFirst; // from N
    QString formatted;   // FN
    QString organisation;
    std::vector<std::pair<QString, FoundNumber>> numbers; // by their group
    QHash<QString, QString> labels;                       // X-ABLabel by group
    QStringList regions;                                  // of the ADR countries known

    void take(const Property& property) {
        const QString value = decodedValue(property);
        if (property.name == QLatin1String("N")) {
            const QStringList parts = components(value);
            const QString family = parts.value(0);
            const QString given = parts.value(1);
            // For example, "Doe;Jane" gives "Doe, Jane", and when only one part is present, that
            // part is used alone.
            familyFirst = family.isEmpty() || given.isEmpty()
                              ? family + given
                              : family + QStringLiteral(", ") + given;
        } else if (property.name == QLatin1String("FN")) {
            formatted = unescape(value).trimmed();
        } else if (property.name == QLatin1String("ADR")) {
            // Component 6 of ADR is the country. Each region is recorded once.
            const QString region = RegionOfAddressCountry(components(value).value(6));
            if (!region.isEmpty() && !regions.contains(region))
                regions << region;
        } else if (property.name == QLatin1String("ORG")) {
            organisation = components(value).value(0);
        } else if (property.name == QLatin1String("TEL")) {
            // The number is taken as written, tel: URIs included. Its kind comes from the TYPE
            // values of this property.
            numbers.emplace_back(
                property.group, FoundNumber{unescape(value).trimmed(), kindOf(property.types), {}});
        } else if (property.name == QLatin1String("X-ABLABEL") && !property.group.isEmpty()) {
            // A later label for the same group replaces an earlier one.
            labels.insert(property.group, unescape(value).trimmed());
        }
    }
    // The label may come before or after its number.
    std::vector<FoundNumber> labelledNumbers() const {
        std::vector<FoundNumber> found;
        for (const auto& [group, number] : numbers)
            found.push_back(group.isEmpty() ? number : labelled(number, labels.value(group)));
        return found;
    }
    // Addresses in two countries leave it open which one a number belongs to.
    QString region() const { return regions.size() == 1 ? regions.first() : QString(); }
    // The name falls back from N to FN to ORG, and it is empty when the card has none of them.
    QString name() const {
        if (!familyFirst.isEmpty())
            return familyFirst;
        return formatted.isEmpty() ? organisation : formatted;
    }
};

bool isMarker(const Property& property, const char* name) {
    return property.name == QLatin1String(name) &&
           property.value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool LooksLikeVCard(QStringView text) {
    // trimmed() drops leading blank lines and spaces before the check.
    return text.trimmed().startsWith(u"BEGIN:VCARD", Qt::CaseInsensitive);
}

ContactFileContent ReadVCard(QStringView text) {
    ContactFileContent content;
    Card card;
    int depth = 0; // nested cards (2.1's AGENT) are read past, not as contacts
    bool anyCard = false;
    for (const LogicalLine& line : unfold(text)) {
        Property property;
        if (!parseProperty(line.text, property))
            continue;
        if (isMarker(property, "BEGIN")) {
            // Only the outer BEGIN starts a new card. Inner BEGINs only raise the depth, so their
            // properties are ignored.
            if (depth++ == 0)
                card = Card{line.line, {}, {}, {}, {}, {}, {}};
            anyCard = true;
        } else if (isMarker(property, "END")) {
            // Only the END that closes the outer card emits it. A stray END never takes depth
            // below zero.
            if (depth == 1)
                AppendContact(content, card.name(), card.labelledNumbers(), card.line,
                              card.region());
            depth = std::max(0, depth - 1);
        } else if (depth == 1) {
            card.take(property);
        }
        // The check runs after every line and includes the numbers of the open card, so a card
        // that never ends is stopped as well. The result then holds nothing that was read.
        if (content.numbers.size() + card.numbers.size() > kMaxContactNumbers)
            return {ContactFileError::TooMany, 0, {}, {}};
    }
    // An unclosed card discards every number already gathered, and the error points at the line
    // where that card starts.
    if (depth > 0) {
        content.numbers.clear();
        content.error = ContactFileError::MissingEnd;
        content.line = card.line;
    } else if (!anyCard) {
        content.error = ContactFileError::UnknownFormat;
    }
    return content;
}

} // namespace tarvok

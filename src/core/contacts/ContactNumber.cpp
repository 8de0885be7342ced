#include "core/contacts/ContactNumber.h"

namespace tarvok {

QString NameWithKind(const ContactNumber& number, const ContactKindWords& kindWords) {
    if (!number.oneOfSeveral || !kindWords)
        return number.name;
    const QString word = kindWords(number.kind);
    return word.isEmpty() ? number.name : number.name + QStringLiteral(" (") + word + u')';
}

namespace {

// A decoded value can carry line breaks and other controls (quoted-printable "=0D=0A", a
// stray tab); a phone-book line holds none, so each run of them becomes one blank.
QString blankControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool inControls = false;
    for (const QChar c : text) {
        const bool control = c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                             c == QChar::ParagraphSeparator;
        if (control && !inControls)
            out += u' ';
        else if (!control)
            out += c;
        inControls = control;
    }
    return out.trimmed();
}

} // namespace

void AppendContact(std::vector<ContactNumber>& out, const QString& name,
                   const std::vector<std::pair<QString, ContactKind>>& numbers, int line) {
    const QString trimmed = blankControls(name);
    if (numbers.empty()) {
        out.push_back({trimmed, QString(), ContactKind::None, line});
        return;
    }
    const bool several = numbers.size() > 1;
    for (const auto& [number, kind] : numbers)
        out.push_back({trimmed, blankControls(number), kind, line, several});
}

} // namespace tarvok

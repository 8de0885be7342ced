#include "core/contacts/ContactNumber.h"

#include <QHash>

namespace tarvok {

QString NameWithKind(const ContactNumber& number, const ContactKindWords& kindWords) {
    if (!number.oneOfSeveral)
        return number.name;
    QString word = !number.label.isEmpty() ? number.label
                   : kindWords             ? kindWords(number.kind)
                                           : QString();
    if (number.ordinal > 1)
        word +=
            (word.isEmpty() ? QString() : QStringLiteral(" ")) + QString::number(number.ordinal);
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

void AppendContact(ContactFileContent& content, const QString& name,
                   const std::vector<FoundNumber>& found, int line, const QString& region) {
    std::vector<FoundNumber> numbers;
    for (const FoundNumber& number : found) {
        if (!blankControls(number.number).isEmpty())
            numbers.push_back(number);
    }
    if (numbers.empty()) {
        ++content.withoutNumber;
        return;
    }
    const QString trimmed = blankControls(name);
    const bool several = numbers.size() > 1;
    // Numbers that would get the same name are counted, in the order the file gives them.
    QHash<QString, int> alike;
    for (const FoundNumber& found : numbers) {
        const QString label = blankControls(found.label);
        const QString key =
            label.isEmpty() ? QString::number(int(found.kind)) : u'\x01' + label.toCaseFolded();
        const int ordinal = ++alike[key];
        content.numbers.push_back({trimmed, blankControls(found.number), found.kind, line, several,
                                   label, ordinal, region});
    }
}

} // namespace tarvok

// The search for phone numbers in marked text (a selection from any program) on arbitrary
// text: it never crashes, refuses only what is too long, and every number it offers stands
// in the text, is shown, and is offered once.
#include "FuzzCheck.h"
#include "core/numbers/NumbersInText.h"

#include <QByteArray>
#include <QSet>

using namespace tarvok;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const NumbersInText found = FindNumbersInText(text, QStringLiteral("49"));
    FUZZ_CHECK(found.tooLong == (text.size() > kMaxTextForNumbers));
    if (found.tooLong)
        FUZZ_CHECK(found.numbers.isEmpty());
    QSet<QString> shown;
    for (const NumberInText& number : found.numbers) {
        FUZZ_CHECK(!number.text.isEmpty() && text.contains(number.text));
        FUZZ_CHECK(!number.shown.isEmpty());
        FUZZ_CHECK(!shown.contains(number.shown));
        shown.insert(number.shown);
    }
    return 0;
}

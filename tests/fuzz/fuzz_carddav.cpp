// A CardDAV server's answer and a card on arbitrary bytes: the multistatus reader never
// crashes and a refusal reads nothing; a card taken apart comes back byte for byte, and
// an edit changes no line but the ones it means.
#include "FuzzCheck.h"
#include "addressbook/CardEdit.h"
#include "addressbook/CardEntries.h"
#include "addressbook/CardLines.h"
#include "addressbook/DavMultistatus.h"

#include <QByteArray>

#include <algorithm>

using namespace tarvok;

namespace {

void checkMultistatus(const QByteArray& bytes) {
    const DavMultistatus answer = ReadMultistatus(bytes);
    FUZZ_CHECK(answer.ok || answer.resources.empty());
    for (const DavResource& resource : answer.resources)
        FUZZ_CHECK(resource.addressData.size() <= bytes.size() * 4);
}

// Every line of `edited` but those at `changed` (indexes into the original) is the
// original's, in order.
void checkOthersKept(const std::vector<CardLine>& original, const QByteArray& edited,
                     const std::vector<int>& changed) {
    const std::vector<CardLine> lines = SplitCardLines(edited);
    size_t at = 0;
    for (size_t i = 0; i < original.size(); ++i) {
        if (std::find(changed.begin(), changed.end(), int(i)) != changed.end())
            continue;
        while (at < lines.size() && lines[at].raw != original[i].raw)
            ++at;
        FUZZ_CHECK(at < lines.size());
        ++at;
    }
}

void checkCard(const QByteArray& card) {
    const std::vector<CardLine> lines = SplitCardLines(card);
    FUZZ_CHECK(JoinCardLines(lines) == card);
    const std::vector<int> tels = TelLineIndexes(lines);
    static const ImportRules rules =
        StandardImportRules(QStringLiteral("49"), QStringLiteral("30"), {});
    for (const CardEntry& found : EntriesOfCard(card, rules).entries)
        FUZZ_CHECK(found.tel >= 0 && size_t(found.tel) < tels.size());
    if (tels.empty())
        return;
    const size_t tel = size_t(tels[0]);
    qsizetype offset = 0;
    for (size_t i = 0; i < tel; ++i)
        offset += lines[i].raw.size();
    const std::optional<QByteArray> without = RemoveCardNumber(card, 0);
    FUZZ_CHECK(without.has_value() == (tels.size() > 1));
    if (without)
        FUZZ_CHECK(*without == QByteArray(card).remove(offset, lines[tel].raw.size()));
    const std::optional<QByteArray> edited = ChangeCard(
        card, 0, QStringLiteral("Neu, Nina"), PhoneEntry{{}, QStringLiteral("49 30 1234567"), 1});
    FUZZ_CHECK(edited.has_value());
    std::vector<int> changed{int(tel)};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].name == "N" || lines[i].name == "FN")
            changed.push_back(int(i));
    }
    checkOthersKept(lines, *edited, changed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkMultistatus(bytes);
    checkCard(bytes);
    return 0;
}

#include "core/contacts/ImportPlan.h"

namespace tarvok {

// Kept apart from the plan so that the plan links without the number library.
ImportRules StandardImportRules(const QString& ownCountryCode, const QString& ownAreaCode,
                                ContactKindWords kindWords) {
    return {[ownCountryCode, ownAreaCode](const QString& text, const QString& region) {
                return NormaliseNumberOfRegion(text, region, ownCountryCode, ownAreaCode);
            },
            [](const QString& text) { return MakeStorable(text); }, std::move(kindWords)};
}

} // namespace tarvok

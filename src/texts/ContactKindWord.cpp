#include "texts/ContactKindWord.h"

namespace tarvok {

QString ContactKindWord(ContactKind kind) {
    switch (kind) {
    case ContactKind::None:
        return {};
    case ContactKind::Home:
        return QStringLiteral("privat");
    case ContactKind::Work:
        return QStringLiteral("geschäftlich");
    case ContactKind::Mobile:
        return QStringLiteral("mobil");
    case ContactKind::Fax:
        return QStringLiteral("Fax");
    }
    return {};
}

} // namespace tarvok

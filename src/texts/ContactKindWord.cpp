/*
 * Maps each kind of contact number to its German bracket word; None, and any value outside the
 * enum, give an empty string.
 */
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
    case ContactKind::HomeFax:
        return QStringLiteral("Fax privat");
    case ContactKind::WorkFax:
        return QStringLiteral("Fax geschäftlich");
    case ContactKind::Pager:
        return QStringLiteral("Pager");
    case ContactKind::Main:
        return QStringLiteral("Hauptnummer");
    case ContactKind::Video:
        return QStringLiteral("Video");
    }
    // Reached only by a value outside the enum, which then reads like None.
    return {};
}

} // namespace tarvok

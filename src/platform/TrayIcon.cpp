/*
 * Cuts a tray tip to kMaxTipLength characters: a 70-character tip keeps its first 63.
 */
#include "platform/TrayIcon.h"

namespace tarvok {

QString TrayTip(const QString& text) {
    return text.left(TrayIcon::kMaxTipLength);
}

} // namespace tarvok

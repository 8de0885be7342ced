#pragma once

#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace tarvok {

// The keys of a search box over a table of results, for the window's event filter on both:
// Enter chooses (a held Enter only once, so its repeats choose nothing more), and the arrow
// and page keys move through the table without leaving the box. True when the key was taken.
bool HandleSearchKeys(QObject* watched, QEvent* event, QWidget* searchBox, QWidget* table,
                      const std::function<void()>& choose);

} // namespace tarvok

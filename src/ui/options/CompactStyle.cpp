/*
 * Narrows controls drawn with this style. Two pixel metrics, the focus frame's horizontal margin
 * and the button margin, are replaced with small fixed values. A combo box's arrow area is cut to
 * kArrowWidth, and its edit field is widened by the same amount. Everything else is passed to
 * QProxyStyle.
 */
#include "ui/options/CompactStyle.h"

#include <QStyleOptionComplex>

namespace tarvok {

namespace {
constexpr int kArrowWidth = 13; // pixels; wide enough for the arrow glyph
} // namespace

CompactStyle::CompactStyle(QObject* parent)
    : QProxyStyle() {
    // Built with no base style, so the proxy draws over the application style; the parent only
    // decides who deletes it.
    setParent(parent);
}

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    if (metric == PM_FocusFrameHMargin)
        return 1;
    // A button in a narrow frame keeps its whole caption.
    if (metric == PM_ButtonMargin)
        return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect CompactStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_ComboBox)
        return rect;
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    // Arrows no wider than 13 pixels are left as the base style makes them.
    if (arrow.width() <= kArrowWidth)
        return rect;
    // Example: a base arrow 20 pixels wide gives gained 7. Left to right, the arrow's left edge
    // moves 7 to the right and the edit field's right edge moves 7 to the right, so the two still
    // meet.
    const int gained = arrow.width() - kArrowWidth;
    // Right to left, the arrow sits on the left, so both edges move the other way.
    const bool rightToLeft = option->direction == Qt::RightToLeft;
    if (subControl == SC_ComboBoxArrow) {
        if (rightToLeft)
            rect.setRight(rect.right() - gained);
        else
            rect.setLeft(rect.left() + gained);
    } else if (subControl == SC_ComboBoxEditField) {
        if (rightToLeft)
            rect.setLeft(rect.left() - gained);
        else
            rect.setRight(rect.right() + gained);
    }
    return rect;
}

} // namespace tarvok

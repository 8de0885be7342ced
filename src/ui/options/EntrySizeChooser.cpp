/*
 * Builds the entry size controls into a frame and keeps the slider and the sample in step. The
 * constructor creates an inverted slider, a column of marks and a sample box, and lays them out in
 * one row. Each change of the slider's value redraws the sample. setEntrySize and entrySize
 * convert between point sizes and slider values through OptionValues, where the two run in
 * opposite directions.
 */
#include "ui/options/EntrySizeChooser.h"

#include "ui/ObjectNames.h"
#include "ui/options/OptionControls.h"
#include "ui/options/OptionValues.h"
#include "ui/widgets/FittedSize.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QSlider>

namespace tarvok {

EntrySizeChooser::EntrySizeChooser(QWidget* frame, const QString& fontFamily) {
    m_slider = new QSlider(Qt::Vertical, frame);
    m_slider->setObjectName(ObjectNames::kEntrySizeSlider);
    // Only the height comes from the twips; the width argument of 0 is unused.
    m_slider->setFixedHeight(ScaledTwips(frame, 0, 675).height());
    m_slider->setRange(kEntrySizeMin, kEntrySizeMax);
    m_slider->setSingleStep(1);
    // A page step of 1 makes every key press or click on the groove move by exactly one point.
    m_slider->setPageStep(1);
    // Minimum at the top, and the up key moves the handle up (to larger sizes).
    m_slider->setInvertedAppearance(true);
    // With both inverted, the minimum value 6 sits at the top and stands for the size 6 + 24 - 6 =
    // 24 points, so the up key leads to larger sizes.
    m_slider->setInvertedControls(true);
    m_slider->setAccessibleName(QStringLiteral("Eintragsgröße"));
    QBoxLayout* marks = buildMarks(frame);
    buildSample(frame, fontFamily);

    auto* row = new QHBoxLayout(frame);
    row->addWidget(m_slider);
    row->addLayout(marks);
    row->addWidget(m_sampleFrame, 0, Qt::AlignTop);
    // The connection has the label as its context, so it ends when the label is destroyed.
    QObject::connect(m_slider, &QSlider::valueChanged, m_sample, [this] { showSample(); });
}

// The two marks beside the slider say which end is which.
QBoxLayout* EntrySizeChooser::buildMarks(QWidget* frame) {
    auto* column = new QVBoxLayout;
    QLabel* larger = addLabel(frame, ObjectNames::kEntrySizeLarger, QStringLiteral("+"));
    larger->setAccessibleName(QStringLiteral("größer"));
    column->addWidget(larger);
    QLabel* smaller = addLabel(frame, ObjectNames::kEntrySizeSmaller, QStringLiteral("_"));
    smaller->setAccessibleName(QStringLiteral("kleiner"));
    column->addWidget(smaller);
    column->addStretch();
    return column;
}

void EntrySizeChooser::buildSample(QWidget* frame, const QString& fontFamily) {
    m_sampleFrame = new QFrame(frame);
    m_sampleFrame->setObjectName(ObjectNames::kEntrySizeSampleFrame);
    m_sampleFrame->setFrameShape(QFrame::Panel);
    m_sampleFrame->setFrameShadow(QFrame::Sunken);
    m_sampleFrame->setAutoFillBackground(true);
    m_sampleFrame->setBackgroundRole(QPalette::Base);
    m_sample = new QLabel(QStringLiteral("Aa"), m_sampleFrame);
    m_sample->setObjectName(ObjectNames::kEntrySizeSample);
    m_sample->setFont(QFont(fontFamily));
    m_sample->setAccessibleDescription(QStringLiteral("Schriftprobe"));
    fitSampleFrame();
}

// The sample box holds "Aa" at the largest entry size whole.
void EntrySizeChooser::fitSampleFrame() {
    QFont largest = m_sample->font();
    largest.setPointSize(kEntrySizeMax);
    const QSize text = QFontMetrics(largest).size(0, m_sample->text());
    // Twice the frame's line width, one for each side, plus 4 pixels of room.
    const int frame = 2 * m_sampleFrame->frameWidth() + 4;
    m_sampleFrame->setFixedSize(
        ScaledTwips(m_sampleFrame, 795, 735).expandedTo(text + QSize(frame, frame)));
}

void EntrySizeChooser::setEntrySize(double entrySize) {
    // Fractional sizes round half to even, and out-of-range sizes are clamped. For example, 12
    // points gives the slider value 18. An unchanged value emits no valueChanged, so the sample is
    // not redrawn here.
    m_slider->setValue(SliderValueForEntrySize(entrySize));
}

double EntrySizeChooser::entrySize() const {
    return EntrySizeForSliderValue(m_slider->value());
}

void EntrySizeChooser::setFontFamily(const QString& family) {
    QFont font = m_sample->font();
    font.setFamily(family);
    m_sample->setFont(font);
    // Called directly because the slider's value may not have changed.
    showSample();
}

// The sample at the chosen size, centred in its box.
void EntrySizeChooser::showSample() {
    QFont font = m_sample->font();
    // For example, slider value 6, at the top, gives 24 points.
    const int size = EntrySizeForSliderValue(m_slider->value());
    font.setPointSize(size);
    // The slider's own value runs the other way; tell a screen reader the size.
    m_slider->setAccessibleDescription(QStringLiteral("%1 Punkt").arg(size));
    m_sample->setFont(font);
    // The label takes the size of the text in the new font, so the centring below uses its real
    // size.
    m_sample->adjustSize();
    const QRect area = m_sampleFrame->contentsRect();
    // Computed as a double and rounded once: an area 40 pixels high and a label 25 high give 7.5,
    // placed at 8.
    const double top = area.top() + (area.height() - m_sample->height()) / 2.0;
    const double left = area.left() + (area.width() - m_sample->width()) / 2.0;
    m_sample->move(qRound(left), qRound(top));
}

} // namespace tarvok

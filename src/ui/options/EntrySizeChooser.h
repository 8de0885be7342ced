#pragma once

#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QSlider;
class QWidget;

namespace tarvok {

// The entry size frame of the options page: a slider from the smallest to the largest size,
// a "+" and a "_" mark beside it, and a sample "Aa" in the lists' font at the chosen size.
class EntrySizeChooser {
public:
    // Builds the controls into `frame`, the sample in `fontFamily`.
    EntrySizeChooser(QWidget* frame, const QString& fontFamily);

    void setEntrySize(double entrySize); // shows the nearest size the slider offers
    double entrySize() const;
    void setFontFamily(const QString& family);

private:
    QBoxLayout* buildMarks(QWidget* frame);
    void buildSample(QWidget* frame, const QString& fontFamily);
    void fitSampleFrame();
    void showSample();

    QSlider* m_slider = nullptr;
    QFrame* m_sampleFrame = nullptr;
    QLabel* m_sample = nullptr;
};

} // namespace tarvok

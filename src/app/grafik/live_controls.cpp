/*
 * Keeps two integer sliders in step with the texts of their fields. A slider's move updates the
 * label beside it and emits the text for the field; the Follow methods go the other way, parsing a
 * text and setting the slider with its signals blocked, so the two directions do not chase each
 * other.
 */
#include "app/grafik/live_controls.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace gradijent {

namespace {

QSlider* LiveSlider(const char* name, int least, int most, const QString& tip) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(name);
    slider->setRange(least, most);
    slider->setToolTip(tip);
    // Each step of the keys or of a click on the groove is one solve.
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setMinimumWidth(slider->fontMetrics().averageCharWidth() * 10);
    return slider;
}

// The field's text beside its slider, as wide as the slider's widest, so the row does not
// jump as the slider moves; a longer text typed in the field is cut.
QLabel* ValueLabel(const char* name, const QString& widest) {
    auto* label = new QLabel;
    label->setObjectName(name);
    // Text typed by the user is shown as it stands, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(widest + "0"));
    return label;
}

} // namespace

LiveControls::LiveControls(QWidget* parent) : QWidget(parent) {
    setObjectName("LiveControls");
    constant_ = LiveSlider("ConstantSlider", kLeastConstant, kMostConstant,
                           "Konstanta kazne K; zadatak se odmah ponovo rjesava");
    accuracy_ = LiveSlider("AccuracySlider", kLeastExponent, kMostExponent,
                           "Tacnost u stepenima broja 10; zadatak se odmah ponovo rjesava");
    // Set before the signals are connected, so building the row emits nothing; the labels are
    // therefore filled by hand at the end.
    accuracy_->setValue(-3);
    constantValue_ = ValueLabel("ConstantValue", "-100");
    accuracyValue_ = ValueLabel("AccuracyValue", AccuracyText(kLeastExponent));
    auto* constantLabel = new QLabel("K&onstanta:");
    constantLabel->setBuddy(constant_);
    auto* accuracyLabel = new QLabel("&Tacnost:");
    accuracyLabel->setBuddy(accuracy_);
    status_ = new QLabel;
    status_->setObjectName("LiveStatus");
    status_->setTextFormat(Qt::PlainText);
    // A long message is cut rather than widening the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(constantLabel);
    // The stretch factors share the spare width 2 : 1 : 3 among the constant's slider, the
    // accuracy's slider and the status line.
    layout->addWidget(constant_, 2);
    layout->addWidget(constantValue_);
    layout->addSpacing(8);
    layout->addWidget(accuracyLabel);
    layout->addWidget(accuracy_, 1);
    layout->addWidget(accuracyValue_);
    layout->addSpacing(8);
    layout->addWidget(status_, 3);

    connect(constant_, &QSlider::valueChanged, this, [this](int k) {
        constantValue_->setText(QString::number(k));
        emit ConstantSlid(QString::number(k));
    });
    connect(accuracy_, &QSlider::valueChanged, this, [this](int exponent) {
        accuracyValue_->setText(AccuracyText(exponent));
        emit AccuracySlid(AccuracyText(exponent));
    });
    constantValue_->setText(QString::number(constant_->value()));
    accuracyValue_->setText(AccuracyText(accuracy_->value()));
}

QString LiveControls::AccuracyText(int exponent) {
    if (exponent >= 0)
        return QString::number(std::lround(std::pow(10.0, exponent)));
    // Built digit by digit because QString::number would write 10^-6 as 1e-06. For -3 it joins
    // "0.", two zeros and "1" into "0.001"; for -1 there are no zeros, giving "0.1".
    return "0." + QString(-exponent - 1, '0') + "1";
}

void LiveControls::FollowConstant(const QString& text) {
    constantValue_->setText(text.trimmed());
    bool number = false;
    const double k = text.trimmed().toDouble(&number);
    if (!number || !std::isfinite(k))
        return;
    // Blocking also keeps the label: the valueChanged handler would overwrite the typed text with
    // the rounded number.
    const QSignalBlocker quiet(constant_);
    // Clamped before the cast, so a huge number cannot overflow int. "12.6" puts the slider at 13
    // and "500" at 100, while the label still shows the typed text.
    constant_->setValue(
        static_cast<int>(std::clamp(std::round(k), double{kLeastConstant}, double{kMostConstant})));
}

void LiveControls::FollowAccuracy(const QString& text) {
    accuracyValue_->setText(text.trimmed());
    bool number = false;
    const double accuracy = text.trimmed().toDouble(&number);
    if (!number || !std::isfinite(accuracy) || accuracy <= 0.0)
        return;
    const QSignalBlocker quiet(accuracy_);
    // The nearest power of ten is taken: 0.005 has a logarithm of about -2.3 and goes to -2, and
    // 1000 is held at 1. Zero and negatives were turned away above, as they have no logarithm.
    accuracy_->setValue(static_cast<int>(std::clamp(
        std::round(std::log10(accuracy)), double{kLeastExponent}, double{kMostExponent})));
}

void LiveControls::ShowStatus(const QString& text) {
    // A box's lines on one line.
    QString line = text;
    line.replace('\n', ' ');
    status_->setText(line);
    // The tooltip holds the whole message when the label cuts it.
    status_->setToolTip(line);
}

} // namespace gradijent

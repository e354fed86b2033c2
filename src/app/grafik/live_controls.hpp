#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

namespace gradijent {

// The row under Grafik's plot that solves the task again as it moves: a slider for the
// penalty constant K and one for the accuracy in powers of ten, each following its field
// of the main window both ways, and the line that tells what the last live solve said
// (a live solve opens no box).
class LiveControls : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLeastConstant = -100;
    static constexpr int kMostConstant = 100;
    // The accuracy's slider walks 10^-6 ... 10^1.
    static constexpr int kLeastExponent = -6;
    static constexpr int kMostExponent = 1;

    explicit LiveControls(QWidget* parent = nullptr);

    // The sliders follow the fields' texts without solving, and the texts show beside
    // them; a text that is no number (or no positive one for the accuracy) leaves its
    // slider where it is.
    void FollowConstant(const QString& text);
    void FollowAccuracy(const QString& text);
    void ShowStatus(const QString& text);

    // The accuracy a slider position stands for, as the field takes it: "0.001", "10".
    static QString AccuracyText(int exponent);

  signals:
    // A slider moved by the user: the text its field takes.
    void ConstantSlid(const QString& text);
    void AccuracySlid(const QString& text);

  private:
    QSlider* constant_ = nullptr;
    QSlider* accuracy_ = nullptr;
    QLabel* constantValue_ = nullptr;
    QLabel* accuracyValue_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace gradijent

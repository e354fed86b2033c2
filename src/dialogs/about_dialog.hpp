#pragma once

#include <QDialog>

namespace gradijent {

// "O programu": who made the program and what it is for.
class TForm4 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent = nullptr);
};

} // namespace gradijent

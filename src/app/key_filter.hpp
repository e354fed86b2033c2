#pragma once

#include "solver/input_check.hpp"

#include <QObject>

namespace gradijent {

class ModalSeam;

// The key-press handler of task fields: a typed character outside the rule's set is
// answered with the rule's message and never reaches the field. Pasted text and text
// that the program sets are not typed, so they pass.
class KeyFilter : public QObject {
    Q_OBJECT
  public:
    KeyFilter(const KeyRule& rule, ModalSeam& seam, QObject* parent);

    // Attaches the handler to a field; one handler may serve several fields.
    void Attach(QObject& field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Permits(const QString& typed) const;

    const KeyRule& rule_;
    ModalSeam& seam_;
};

} // namespace gradijent

#pragma once

#include <QObject>

#include <string_view>

namespace gradijent {

class ModalSeam;

// The characters a task field lets through while the user types, and the message that
// answers any other character. Backspace (8) and Enter (13) pass everywhere.
struct KeyRule {
    std::string_view permitted; // besides backspace and Enter
    std::string_view message;   // two lines joined by "\r"
};

bool KeyRulePermits(const KeyRule& rule, char32_t character);

extern const KeyRule kEdit1KeyPress; // the objective
extern const KeyRule kMemo1KeyPress; // the constraint lines
extern const KeyRule kEdit3KeyPress; // start X and start Y
extern const KeyRule kEdit5KeyPress; // the accuracy
extern const KeyRule kEdit6KeyPress; // the penalty constant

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

#pragma once

#include "analysis/practice/practice_session.hpp"
#include "app/practice/practice_transcript.hpp"
#include "solver/task.hpp"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace gradijent {

class ModalSeam;

// "Vjezbaj korak po korak": the method practised on the task of the main window, one
// number at a time. Above, the working so far with the next blank marked; below, one
// field: Enter submits the number, and "?", "??" and "!" (typed or by the buttons) ask
// for a hint, the rule or the value. After a wrong number the student may go on with it.
// At the end the session's summary. Every text comes from the session.
class PracticeWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PracticeWindow(ModalSeam& seam, QWidget* parent = nullptr);

    // Starts a session on the task and shows the window; a task whose run does not reach
    // its start point shows the run's message through the seam and gives false.
    bool Open(const Task& task);

    // The answer field's text submitted, as Enter does.
    void Submit();
    void SavjetClick();
    void PraviloClick();
    void PokaziClick();
    void NastaviClick();

    bool Finished() const { return !session_ || session_->Finished(); }
    const PracticeSession* Session() const { return session_ ? &*session_ : nullptr; }
    // The working as plain text, the waiting question as "-> prompt ?".
    QString WorkingText() const { return transcript_.Plain(); }
    QLineEdit* Field() const { return answer_; }
    QLabel* SummaryLabel() const { return summary_; }

  private:
    void Send(const QString& line);
    // The window after each answer: the working, the question, what may be pressed.
    void ShowState();

    ModalSeam& seam_;
    std::optional<PracticeSession> session_;
    PracticeTranscript transcript_;
    bool wrongPending_ = false; // the last answer was a wrong number
    bool placed_ = false;       // placed on the screen at its first showing
    QLabel* task_ = nullptr;
    QTextBrowser* working_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLineEdit* answer_ = nullptr;
    QPushButton* hint_ = nullptr;
    QPushButton* rule_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* keep_ = nullptr;
    QLabel* summary_ = nullptr;
};

} // namespace gradijent

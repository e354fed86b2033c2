#pragma once

#include "analysis/practice/practice_session.hpp"
#include "app/practice/practice_transcript.hpp"
#include "solver/task.hpp"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace gradijent {

class BackgroundJob;
class JobControl;
class ModalSeam;
class PracticePlot;

// "Vjezbaj korak po korak": the method practised on the task of the main window, one
// number at a time. Above, the working so far with the next blank marked; below, one
// field: Enter submits the number, and "?", "??" and "!" (typed or by the buttons) ask
// for a hint, the rule or the value. After a wrong number the student may go on with it.
// Beside the working, the plot of the task with the student's own points. At the end the
// session's summary. Every text comes from the session. A session may be saved and resumed;
// one not finished is discarded only after a question.
class PracticeWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PracticeWindow(ModalSeam& seam, QWidget* parent = nullptr);
    ~PracticeWindow() override;

    // Starts a session on the task: the solve runs as a background job, and the window
    // shows the session when it is done; a task whose run does not reach its start point
    // shows the run's message through the seam instead. False when nothing was started: a
    // job still running, or the student kept the unfinished session.
    bool Open(const Task& task);

    // The answer field's text submitted, as Enter does.
    void Submit();
    void SavjetClick();
    void PraviloClick();
    void PokaziClick();
    void NastaviClick();
    // "Snimi vjezbu...": the session's text into the file the save dialog gives.
    void SnimiClick();
    // "Nastavi vjezbu...": a saved session from the file the open dialog gives, replayed
    // as a background job.
    void NastaviVjezbuClick();

    bool Finished() const { return !session_ || session_->Finished(); }
    bool Busy() const { return job_ != nullptr; }
    const PracticeSession* Session() const { return session_ ? &*session_ : nullptr; }
    // The working as plain text, the waiting question as "-> prompt ?".
    QString WorkingText() const { return transcript_.Plain(); }
    QLineEdit* Field() const { return answer_; }
    QLabel* SummaryLabel() const { return summary_; }
    PracticePlot* Plot() const { return plot_; }

  signals:
    // A session (new or resumed) is shown; or a job ended without one.
    void SessionShown();
    void OpenEnded();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // True when there is no session to lose, or the student agrees to lose it: one not
    // finished with answers not saved since.
    bool MayDiscard();
    // A session made on the worker (a new one, or one resumed with its working replayed),
    // or why there is none.
    struct Opening {
        std::optional<PracticeSession> session;
        PracticeTranscript transcript;
        bool wrongPending = false;
        std::string error;
    };
    // Makes the opening on the worker with progress and cancel as the other windows have
    // them, then adopts it.
    void StartJob(std::function<Opening(JobControl&)> make);
    // The opening shown; a run that does not reach its start point shows its refusal and a
    // file that is no saved session its error, through the seam.
    void Adopt(Opening opening);
    void Send(const QString& line);
    // The window after each answer: the working, the question, what may be pressed.
    void ShowState();

    ModalSeam& seam_;
    std::optional<PracticeSession> session_;
    PracticeTranscript transcript_;
    std::size_t savedAnswers_ = 0; // answers the last save or resume held
    bool wrongPending_ = false;    // the last answer was a wrong number
    bool placed_ = false;          // placed on the screen at its first showing
    BackgroundJob* job_ = nullptr;
    QLabel* task_ = nullptr;
    QTextBrowser* working_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLineEdit* answer_ = nullptr;
    QPushButton* hint_ = nullptr;
    QPushButton* rule_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* keep_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* summary_ = nullptr;
    PracticePlot* plot_ = nullptr;
};

} // namespace gradijent

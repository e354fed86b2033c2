/*
 * Runs a practice session in a window: a background job makes the session, and the student then
 * answers it question by question. Open and NastaviVjezbuClick each hand StartJob a function that
 * builds an Opening on the worker; Adopt takes the result over in the window. From then on the
 * field and the answer buttons all go through Send, which passes a line to the session, adds the
 * reply to the transcript and calls ShowState. ShowState derives the widgets from session_,
 * transcript_ and wrongPending_, so it has to follow each change of these.
 */
#include "app/practice/practice_window.hpp"

#include "analysis/practice/practice_saved.hpp"
#include "app/background_job.hpp"
#include "app/practice/practice_plot.hpp"
#include "app/whole_file.hpp"
#include "forms/modal_seam.hpp"
#include "forms/task_line.hpp"
#include "forms/window_placement.hpp"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace gradijent {

namespace {

// A saved session is a few lines a answer; a larger file is no session of ours.
constexpr qint64 kLargestSavedFile = 4 * 1024 * 1024;

const QString kCaption = QStringLiteral("Vjezbaj korak po korak");

QString JoinLines(const std::vector<std::string>& lines) {
    QStringList all;
    for (const std::string& line : lines) {
        all << QString::fromStdString(line);
    }
    return all.join(QLatin1Char('\n'));
}

// The solve reports its iterations (no total); the replay its answers out of all.
QString ProgressText(long done, long total) {
    // The total tells the two phases apart: 3 of 12 gives "Odgovoreno: 3 od 12", while a total of
    // 0 gives the iteration text.
    if (total > 0) {
        return QStringLiteral("Ponavljam odgovore ...\nOdgovoreno: %1 od %2").arg(done).arg(total);
    }
    return QStringLiteral("Algoritam se izvrsava ...\nIzvrseno iteracija: %1").arg(done);
}

// The solve reports its iteration and looks at the job's cancel.
SolveOptions SolveOptionsFor(JobControl& control) {
    SolveOptions options;
    // The callback holds the control by reference, so it may run only while the job's control is
    // alive.
    options.cancelRequested = [&control](long iteration) {
        control.Report(iteration);
        return control.Canceled();
    };
    return options;
}

} // namespace

PracticeWindow::PracticeWindow(ModalSeam& seam, QWidget* parent)
    : QWidget(parent, Qt::Window), seam_(seam) {
    setObjectName(QStringLiteral("PracticeWindow"));
    setWindowTitle(kCaption);
    auto* outer = new QVBoxLayout(this);
    task_ = new QLabel(this);
    task_->setObjectName(QStringLiteral("Zadatak"));
    outer->addWidget(task_);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(splitter, 1);
    auto* left = new QWidget(splitter);
    auto* layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    working_ = new QTextBrowser(left);
    working_->setObjectName(QStringLiteral("Rad"));
    layout->addWidget(working_, 1);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Odgovor:"), left);
    row->addWidget(label);
    prompt_ = new QLabel(left);
    prompt_->setObjectName(QStringLiteral("Pitanje"));
    row->addWidget(prompt_);
    answer_ = new QLineEdit(left);
    answer_->setObjectName(QStringLiteral("Odgovor"));
    answer_->setPlaceholderText(QStringLiteral("broj, ? savjet, ?? pravilo, ! pokazi"));
    // The buddy makes the label's shortcut, Alt+O, move the focus to the field.
    label->setBuddy(answer_);
    row->addWidget(answer_, 1);
    layout->addLayout(row);
    connect(answer_, &QLineEdit::returnPressed, this, &PracticeWindow::Submit);

    const auto button = [this, left](QHBoxLayout* bar, const char* name, const QString& caption,
                                     void (PracticeWindow::*click)()) {
        auto* b = new QPushButton(caption, left);
        b->setObjectName(QString::fromLatin1(name));
        // The field keeps the focus, so Enter always submits the answer.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, click);
        bar->addWidget(b);
        return b;
    };
    auto* bar = new QHBoxLayout;
    hint_ = button(bar, "Savjet", QStringLiteral("&Savjet (?)"), &PracticeWindow::SavjetClick);
    rule_ = button(bar, "Pravilo",
                   QStringLiteral("&Pravilo (?"
                                  "?)"),
                   &PracticeWindow::PraviloClick);
    show_ = button(bar, "Pokazi", QStringLiteral("Po&kazi (!)"), &PracticeWindow::PokaziClick);
    keep_ = button(bar, "Nastavi", QStringLiteral("&Nastavi sa svojim brojem"),
                   &PracticeWindow::NastaviClick);
    bar->addStretch();
    layout->addLayout(bar);
    auto* files = new QHBoxLayout;
    save_ = button(files, "SnimiVjezbu", QStringLiteral("Sni&mi vjezbu..."),
                   &PracticeWindow::SnimiClick);
    // No pointer is kept, since ShowState does not switch this button: a saved session can be
    // resumed with no session open.
    button(files, "NastaviVjezbu", QStringLiteral("Nastavi &vjezbu..."),
           &PracticeWindow::NastaviVjezbuClick);
    files->addStretch();
    layout->addLayout(files);
    summary_ = new QLabel(left);
    summary_->setObjectName(QStringLiteral("Sazetak"));
    layout->addWidget(summary_);

    plot_ = new PracticePlot(splitter);
    // Index 0 is the working and 1 the plot, in the order they were created; extra width is shared
    // 3 to 2.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    resize(1000, 600);
    // Comes last because it touches the widgets made above. With no session yet it disables the
    // field and every button but the one that resumes.
    ShowState();
}

PracticeWindow::~PracticeWindow() {
    // The worker writes into the job's result: it is stopped before the window goes.
    delete job_;
}

bool PracticeWindow::MayDiscard() {
    // Unsaved answers are found by count: 5 at the last save and 7 now asks the question, while a
    // new session with no answers goes without one.
    if (!session_ || session_->Finished() || session_->Answers().size() == savedAnswers_) {
        return true;
    }
    return seam_.Ask(kCaption,
                     QStringLiteral("Vjezba nije zavrsena i odgovori nisu snimljeni. "
                                    "Odbaciti vjezbu?"),
                     this);
}

bool PracticeWindow::Open(const Task& task) {
    // A running job is tested first, so the student is not asked about discarding when nothing
    // could start anyway. Agreeing drops nothing yet: the old session stays until Adopt replaces
    // it.
    if (job_ != nullptr || !MayDiscard()) {
        if (isVisible()) {
            raise();
            activateWindow();
        }
        return false;
    }
    // The task is captured by value, as the worker may still use it after the caller's own is
    // gone.
    StartJob([task](JobControl& control) {
        Opening opening;
        opening.session.emplace(task, CheckOptions{}, SolveOptionsFor(control));
        opening.transcript.AddLines(opening.session->Current().before);
        return opening;
    });
    return true;
}

// Sets job_ for the length of the job, which is what Busy() reports and what keeps a second job
// from starting. Callers therefore check job_ before they come here.
void PracticeWindow::StartJob(std::function<Opening(JobControl&)> make) {
    job_ = new BackgroundJob(this);
    BackgroundJob* job = job_;
    // At the first opening this window is still hidden, so the progress dialog belongs to the
    // parent then.
    QProgressDialog* progress =
        job->ShowProgress(isVisible() ? this : parentWidget(), kCaption, ProgressText);
    progress->setObjectName(QStringLiteral("PracticeProgress"));
    connect(job, &BackgroundJob::Finished, this, [this, job] {
        job->deleteLater();
        // Cleared before the error is shown, so the window no longer counts as busy while the
        // message is up. The lambda goes on with its own copy of the pointer, and deleteLater
        // leaves the job alive until control is back in the event loop.
        job_ = nullptr;
        if (job->Failure()) {
            seam_.ShowError(QString::fromStdString(*job->Failure()), this);
        }
        emit OpenEnded();
    });
    job->Start<Opening>(std::move(make), [this, job](Opening opening) {
        // A cancelled job may bring a session replayed only in part; dropping it leaves the
        // present session as it was.
        if (!job->Canceled()) {
            Adopt(std::move(opening));
        }
    });
}

void PracticeWindow::Adopt(Opening opening) {
    // This refusal and the next both return before session_ is touched, so a failed opening does
    // not cost the student the session already open.
    if (!opening.session) {
        seam_.ShowError(QString::fromStdString(opening.error), this);
        return;
    }
    if (!opening.session->Usable()) {
        const Run& run = opening.session->run();
        const QString message = QString::fromStdString(run.ending.text);
        // Arithmetic faults and lack of memory go to the error box; any other ending that leaves
        // no usable session is shown as information.
        if (run.ending.reason == EndingReason::ArithmeticFault ||
            run.ending.reason == EndingReason::OutOfMemory) {
            seam_.ShowError(message);
        } else {
            seam_.ShowInfo(message);
        }
        return;
    }
    session_ = std::move(opening.session);
    transcript_ = std::move(opening.transcript);
    wrongPending_ = opening.wrongPending;
    // A new session has nothing to lose yet; a resumed one is what its file holds.
    savedAnswers_ = session_->Answers().size();
    task_->setText(TaskLine(session_->task()));
    ShowState();
    // Only the first showing places the window, so later sessions open where the student has moved
    // it.
    if (!placed_) {
        PlaceWindow(*this, "vjezba", QSize(1000, 600));
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    answer_->setFocus();
    emit SessionShown();
}

void PracticeWindow::Submit() {
    const QString line = answer_->text();
    answer_->clear();
    Send(line);
}

void PracticeWindow::SavjetClick() {
    Send(QStringLiteral("?"));
}

void PracticeWindow::PraviloClick() {
    Send(QStringLiteral("??"));
}

void PracticeWindow::PokaziClick() {
    Send(QStringLiteral("!"));
}

void PracticeWindow::NastaviClick() {
    // An empty line tells the session to go on with the student's own number, so Enter in an empty
    // field sends the same thing.
    Send(QString());
}

void PracticeWindow::SnimiClick() {
    if (!session_) {
        return;
    }
    const QString path =
        seam_.ChooseSaveFile(this, QStringLiteral("Snimi vjezbu"), QStringLiteral("vjezba.txt"),
                             QStringLiteral("Vjezba (*.txt)"));
    if (path.isEmpty()) {
        return;
    }
    // A failed write leaves savedAnswers_ alone, so MayDiscard still asks about the answers that
    // reached no file.
    if (!WriteWholeFile(path, SavePractice(*session_))) {
        seam_.ShowError(QStringLiteral("Fajl %1 nije moguce snimiti.").arg(path), this);
        return;
    }
    savedAnswers_ = session_->Answers().size();
}

void PracticeWindow::NastaviVjezbuClick() {
    if (job_ != nullptr) {
        return;
    }
    const QString path = seam_.ChooseOpenFile(this, QStringLiteral("Nastavi vjezbu"),
                                              QStringLiteral("Vjezba (*.txt)"));
    // The question comes after the file dialog, so backing out of the dialog raises none.
    if (path.isEmpty() || !MayDiscard()) {
        return;
    }
    QFile file(path);
    // The size is checked before readAll, so an oversized file is refused without being loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestSavedFile) {
        seam_.ShowError(QStringLiteral("Fajl %1 nije moguce procitati.").arg(path), this);
        return;
    }
    SavedPracticeReading reading = ReadSavedPractice(file.readAll().toStdString());
    if (!reading.saved) {
        seam_.ShowError(path + QStringLiteral(": ") + QString::fromStdString(reading.error), this);
        return;
    }
    // The lambda owns the saved data, since reading is gone once this method returns. The session
    // is solved again from the saved task and options before its answers are replayed.
    StartJob([saved = std::move(*reading.saved)](JobControl& control) {
        Opening opening;
        opening.session.emplace(saved.task, saved.options, SolveOptionsFor(control));
        PracticeSession& session = *opening.session;
        // Handed back without a replay; Adopt then shows the run's own message.
        if (!session.Usable()) {
            return opening;
        }
        // The answers replayed as they were typed, so the working reads as it did.
        opening.transcript.AddLines(session.Current().before);
        const long total = static_cast<long>(saved.answers.size());
        for (long i = 0; i < total && !control.Canceled(); ++i) {
            // Copied before Answer, which may move the session on to its next question.
            const std::string prompt = session.Current().prompt;
            const PracticeReply reply = session.Answer(saved.answers[static_cast<std::size_t>(i)]);
            opening.transcript.AddReply(prompt, reply, session);
            // Set anew on each pass, so only the last replayed answer counts, by the same rule as
            // in Send.
            opening.wrongPending =
                reply.kind == ReplyKind::Verdict && reply.verdict == CellVerdict::Wrong;
            control.Report(i + 1, total);
        }
        return opening;
    });
}

void PracticeWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open with its session.
    if (!MayDiscard()) {
        event->ignore();
        return;
    }
    if (job_ != nullptr) {
        // Cancel only asks the job to stop; it is cleaned up when it reports Finished, and
        // StartJob drops its result.
        job_->Cancel();
    }
    // Closed is discarded: the next opening starts afresh.
    session_.reset();
    transcript_ = PracticeTranscript();
    ShowState();
    event->accept();
}

// Shared path of typed lines and button presses. Without a session, or after its end, a line is
// dropped without a message.
void PracticeWindow::Send(const QString& line) {
    if (!session_ || session_->Finished()) {
        return;
    }
    const std::string prompt = session_->Current().prompt;
    const PracticeReply reply = session_->Answer(line.toStdString());
    transcript_.AddReply(prompt, reply, *session_);
    // A reply of any other kind clears the flag, so going on with a wrong number is offered only
    // directly after its verdict.
    wrongPending_ = reply.kind == ReplyKind::Verdict && reply.verdict == CellVerdict::Wrong;
    ShowState();
}

void PracticeWindow::ShowState() {
    const bool open = session_ && !session_->Finished();
    // An ended or absent session sets an empty prompt, which makes the transcript leave out the
    // waiting line.
    transcript_.SetWaiting(open ? session_->Current().prompt : std::string());
    prompt_->setText(open ? QString::fromStdString(session_->Current().prompt) : QString());
    answer_->setEnabled(open);
    hint_->setEnabled(open);
    rule_->setEnabled(open);
    show_->setEnabled(open);
    // Testing open as well lets wrongPending_ keep an old value after a close without enabling the
    // button.
    keep_->setEnabled(open && wrongPending_);
    // Saving depends on a session alone, so a finished one can still be saved.
    save_->setEnabled(session_.has_value());
    summary_->setText(open || !session_ ? QString() : JoinLines(session_->SummaryLines()));
    plot_->SetSession(session_ ? &*session_ : nullptr);
    // The summary's lines take their room from the working at once, not at the next event:
    // the window's layout, then that of the pane beside the plot.
    layout()->activate();
    working_->parentWidget()->layout()->activate();
    working_->setHtml(transcript_.Html());
    // The waiting question is the last line, so the view goes to the end. The layouts were settled
    // first because the scroll maximum depends on the final height of the working.
    working_->verticalScrollBar()->setValue(working_->verticalScrollBar()->maximum());
    if (open) {
        answer_->setFocus();
    }
}

} // namespace gradijent

#include "app/practice/practice_window.hpp"

#include "forms/modal_seam.hpp"
#include "forms/task_line.hpp"
#include "forms/window_placement.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace gradijent {

namespace {

QString JoinLines(const std::vector<std::string>& lines) {
    QStringList all;
    for (const std::string& line : lines) {
        all << QString::fromStdString(line);
    }
    return all.join(QLatin1Char('\n'));
}

} // namespace

PracticeWindow::PracticeWindow(ModalSeam& seam, QWidget* parent)
    : QWidget(parent, Qt::Window), seam_(seam) {
    setObjectName(QStringLiteral("PracticeWindow"));
    setWindowTitle(QStringLiteral("Vjezbaj korak po korak"));
    auto* layout = new QVBoxLayout(this);
    task_ = new QLabel(this);
    task_->setObjectName(QStringLiteral("Zadatak"));
    layout->addWidget(task_);
    working_ = new QTextBrowser(this);
    working_->setObjectName(QStringLiteral("Rad"));
    layout->addWidget(working_, 1);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Odgovor:"), this);
    row->addWidget(label);
    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("Pitanje"));
    row->addWidget(prompt_);
    answer_ = new QLineEdit(this);
    answer_->setObjectName(QStringLiteral("Odgovor"));
    answer_->setPlaceholderText(QStringLiteral("broj, ? savjet, ?? pravilo, ! pokazi"));
    label->setBuddy(answer_);
    row->addWidget(answer_, 1);
    layout->addLayout(row);
    connect(answer_, &QLineEdit::returnPressed, this, &PracticeWindow::Submit);

    auto* bar = new QHBoxLayout;
    const auto button = [this, bar](const char* name, const QString& caption,
                                    void (PracticeWindow::*click)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // The field keeps the focus, so Enter always submits the answer.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, click);
        bar->addWidget(b);
        return b;
    };
    hint_ = button("Savjet", QStringLiteral("&Savjet (?)"), &PracticeWindow::SavjetClick);
    rule_ = button("Pravilo",
                   QStringLiteral("&Pravilo (?"
                                  "?)"),
                   &PracticeWindow::PraviloClick);
    show_ = button("Pokazi", QStringLiteral("Po&kazi (!)"), &PracticeWindow::PokaziClick);
    keep_ = button("Nastavi", QStringLiteral("&Nastavi sa svojim brojem"),
                   &PracticeWindow::NastaviClick);
    bar->addStretch();
    layout->addLayout(bar);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("Sazetak"));
    layout->addWidget(summary_);
    resize(640, 560);
}

bool PracticeWindow::Open(const Task& task) {
    PracticeSession session(task);
    if (!session.Usable()) {
        const Run& run = session.run();
        const QString message = QString::fromStdString(run.ending.text);
        if (run.ending.reason == EndingReason::ArithmeticFault ||
            run.ending.reason == EndingReason::OutOfMemory) {
            seam_.ShowError(message);
        } else {
            seam_.ShowInfo(message);
        }
        return false;
    }
    session_.emplace(std::move(session));
    transcript_ = PracticeTranscript();
    wrongPending_ = false;
    task_->setText(TaskLine(session_->task()));
    transcript_.AddLines(session_->Current().before);
    ShowState();
    if (!placed_) {
        PlaceWindow(*this, "vjezba", QSize(640, 560));
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    answer_->setFocus();
    return true;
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
    Send(QString());
}

void PracticeWindow::Send(const QString& line) {
    if (!session_ || session_->Finished()) {
        return;
    }
    const std::string prompt = session_->Current().prompt;
    const PracticeReply reply = session_->Answer(line.toStdString());
    const QString typed = reply.kind == ReplyKind::Kept ? QString() : line.trimmed();
    transcript_.AddAnswer(prompt, typed, reply.lines, reply.verdict);
    wrongPending_ = reply.kind == ReplyKind::Verdict && reply.verdict == CellVerdict::Wrong;
    if (reply.closed && !session_->Finished()) {
        transcript_.AddLines(session_->Current().before);
    }
    if (session_->Finished()) {
        transcript_.AddLines(session_->ClosingLines());
    }
    ShowState();
}

void PracticeWindow::ShowState() {
    const bool open = session_ && !session_->Finished();
    transcript_.SetWaiting(open ? session_->Current().prompt : std::string());
    prompt_->setText(open ? QString::fromStdString(session_->Current().prompt) : QString());
    answer_->setEnabled(open);
    hint_->setEnabled(open);
    rule_->setEnabled(open);
    show_->setEnabled(open);
    keep_->setEnabled(open && wrongPending_);
    summary_->setText(open || !session_ ? QString() : JoinLines(session_->SummaryLines()));
    // The summary's lines take their room from the working at once, not at the next event.
    layout()->activate();
    working_->setHtml(transcript_.Html());
    working_->verticalScrollBar()->setValue(working_->verticalScrollBar()->maximum());
    if (open) {
        answer_->setFocus();
    }
}

} // namespace gradijent

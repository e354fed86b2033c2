/*
 * Drives the hand-working table from solve to coloured verdicts. Open and OpenWorking go through
 * StartSolve; SolveFinished stores the run and ShowSheet fills the table. From there an edit of
 * the table or the tolerance reaches Recheck, which saves the typed numbers and has StartCheck
 * compare them with the run on a background job, whose result ShowCheck paints. The flag dirty_
 * ties this together: it marks a running check as outdated, so its result is dropped and another
 * check follows. Code that changes table items itself must block the table's signals, or it would
 * trigger Recheck.
 */
#include "app/check/check_window.hpp"

#include "app/background_job.hpp"
#include "app/check/check_print.hpp"
#include "app/check/check_store.hpp"
#include "app/solve_run.hpp"
#include "app/whole_file.hpp"
#include "forms/modal_seam.hpp"
#include "forms/task_line.hpp"
#include "forms/window_placement.hpp"
#include "solver/solve.hpp"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <sstream>

namespace gradijent {

namespace {

// A working file is a few rows of numbers; anything larger is not one.
constexpr qint64 kLargestWorkingFile = 1024 * 1024;
// A check that takes longer than this says so under the table.
constexpr int kSayCheckingAfterMs = 300;

// The tolerance typed, 0 when none is; none when the text is not a number.
std::optional<double> ToleranceOf(const QLineEdit& field) {
    return field.text().trimmed().isEmpty() ? std::optional<double>(0.0)
                                            : ReadTolerance(field.text().toStdString());
}

} // namespace

CheckWindow::CheckWindow(ModalSeam& seam, QWidget* parent)
    : QWidget(parent, Qt::Window), seam_(seam),
      solver_([](const Task& task, const SolveOptions& options) { return Solve(task, options); }) {
    setObjectName(QStringLiteral("CheckWindow"));
    setWindowTitle(QStringLiteral("Provjeri moj rad"));
    auto* layout = new QVBoxLayout(this);
    task_ = new QLabel(this);
    task_->setObjectName(QStringLiteral("Zadatak"));
    layout->addWidget(task_);
    auto* help = new QLabel(
        QStringLiteral("Red k: tacka iteracije k (k=0: pocetna), F u njoj, te gradijent i "
                       "pomjeraj h izracunati u njoj. Decimalna tacka ili zarez."),
        this);
    // Long lines wrap, so that the window narrows to a small screen.
    help->setWordWrap(true);
    task_->setWordWrap(true);
    layout->addWidget(help);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Tolerancija:"), this));
    tolerance_ = new QLineEdit(this);
    tolerance_->setObjectName(QStringLiteral("Tolerancija"));
    tolerance_->setPlaceholderText(QStringLiteral("0 = pet decimala"));
    tolerance_->setMaximumWidth(120);
    bar->addWidget(tolerance_);
    const auto button = [this, bar](const char* name, const QString& caption,
                                    void (CheckWindow::*click)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, click);
        bar->addWidget(b);
    };
    button("Ucitaj", QStringLiteral("&Ucitaj CSV..."), &CheckWindow::UcitajClick);
    button("Snimi", QStringLiteral("&Snimi CSV..."), &CheckWindow::SnimiClick);
    button("Stampaj", QStringLiteral("Stam&paj PDF..."), &CheckWindow::StampajClick);
    bar->addStretch();
    layout->addLayout(bar);

    auto* splitter = new QSplitter(this);
    // Column 0 shows k, so judged column c sits at c + 1 throughout.
    table_ = new QTableWidget(0, kCheckColumnCount + 1, splitter);
    table_->setObjectName(QStringLiteral("Tabela"));
    QStringList titles{QStringLiteral("k")};
    for (const std::string& name : CheckColumnNames()) {
        titles << QString::fromStdString(name);
    }
    table_->setHorizontalHeaderLabels(titles);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    working_ = new QTextBrowser(splitter);
    working_->setObjectName(QStringLiteral("Rad"));
    splitter->addWidget(table_);
    splitter->addWidget(working_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("Sazetak"));
    layout->addWidget(summary_);

    // itemChanged also fires for text, background and tooltip set from code, not only for typing.
    connect(table_, &QTableWidget::itemChanged, this, [this] { Recheck(); });
    connect(tolerance_, &QLineEdit::textChanged, this, [this] { Recheck(); });
    resize(1000, 520);
}

// The solve still running is stopped and waited for before the window goes.
CheckWindow::~CheckWindow() = default;

void CheckWindow::Open(const Task& task) {
    if (solve_ != nullptr) {
        return;
    }
    if (run_ && shown_ == task) {
        show();
        raise();
        activateWindow();
        emit Opened(true);
        return;
    }
    if (run_ && !SheetOfTable().rows.empty()) {
        const QString kept = storeFolder_.isEmpty()
                                 ? QStringLiteral(" Vasi brojevi ce biti izgubljeni.")
                                 : QStringLiteral(" Vasi brojevi ostaju sacuvani uz taj zadatak.");
        if (!seam_.Ask(QStringLiteral("Provjeri moj rad"),
                       QStringLiteral("Tabela sadrzi vase brojeve za drugi zadatak. Otvoriti "
                                      "tabelu novog zadatka?") +
                           kept,
                       isVisible() ? this : parentWidget())) {
            emit Opened(false);
            return;
        }
    }
    StartSolve(task);
}

// For the task already shown the given sheet replaces the table at once; otherwise it waits in
// given_ until SolveFinished takes it.
void CheckWindow::OpenWorking(const Task& task, WorkingSheet sheet) {
    if (solve_ != nullptr) {
        return;
    }
    if (run_ && shown_ == task) {
        ShowSheet(sheet);
        show();
        raise();
        activateWindow();
        emit Opened(true);
        return;
    }
    given_ = std::move(sheet);
    StartSolve(task);
}

void CheckWindow::StartSolve(const Task& task) {
    // Kept apart from shown_, because a failed or stopped solve must leave the old table, run and
    // task together.
    opening_ = task;
    // Over the window that asked, while this one is not yet on the screen.
    QWidget* over = isVisible() || parentWidget() == nullptr ? this : parentWidget();
    solve_ = std::make_unique<SolveRun>(task, solver_, over);
    connect(solve_.get(), &SolveRun::Finished, this, &CheckWindow::SolveFinished);
    solve_->Start();
}

void CheckWindow::SolveFinished() {
    // Taken out of the member first, so Opening() is false by the time Opened is emitted and a
    // listener can open another task.
    const std::unique_ptr<SolveRun> solve = std::move(solve_);
    std::optional<WorkingSheet> given = std::move(given_);
    // A moved-from optional still counts as filled; without the reset the next Open would show a
    // hollow sheet instead of the kept one.
    given_.reset();
    if (solve->Failure()) {
        seam_.ShowError(QString::fromStdString(*solve->Failure()));
        emit Opened(false);
        return;
    }
    Run run = solve->TakeResult();
    // A solve stopped by "Prekini" has no whole run to check against.
    if (run.ending.reason == EndingReason::Cancelled) {
        emit Opened(false);
        return;
    }
    // The run has no rows, so there is nothing to compare with; faults of arithmetic or memory are
    // shown as errors, other endings as information.
    if (run.history.rows.empty()) {
        const QString message = QString::fromStdString(run.ending.text);
        if (run.ending.reason == EndingReason::ArithmeticFault ||
            run.ending.reason == EndingReason::OutOfMemory) {
            seam_.ShowError(message);
        } else {
            seam_.ShowInfo(message);
        }
        emit Opened(false);
        return;
    }
    // Shared and const, so a check still running on the previous run keeps that run alive after it
    // is replaced here.
    run_ = std::make_shared<const Run>(std::move(run));
    // Must be set before ShowSheet, whose Recheck saves the table under shown_.
    shown_ = opening_;
    task_->setText(TaskLine(run_->task));
    std::optional<WorkingSheet> kept;
    if (given) {
        kept = std::move(given);
    } else if (!storeFolder_.isEmpty()) {
        kept = CheckStore(storeFolder_).Load(shown_);
    }
    // Rows with blank cells, one for each point of the run up to kTableRows: four points under a
    // higher limit give k = 0 to 3.
    WorkingSheet empty;
    const long rows = std::min(static_cast<long>(run_->history.rows.size()), kTableRows);
    for (long k = 0; k < rows; ++k) {
        empty.rows.push_back(SheetRow{k, {}});
    }
    ShowSheet(kept ? *kept : empty);
    if (!placed_) {
        PlaceWindow(*this, "provjera", QSize(1000, 520));
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    emit Opened(true);
}

// Needs run_ and rows with k of 0 or more. The table is as long as the run, up to kTableRows, or
// longer where the sheet asks for it: with 4 points and a sheet row k = 6 it gets 7 rows.
void CheckWindow::ShowSheet(const WorkingSheet& sheet) {
    {
        // Blocked while filling, or the changes made here would save a half-filled table; one
        // Recheck follows when the block ends.
        const QSignalBlocker blocker(table_);
        long rows = std::min(static_cast<long>(run_->history.rows.size()), kTableRows);
        for (const SheetRow& row : sheet.rows) {
            rows = std::max(rows, row.k + 1);
        }
        table_->clearContents();
        table_->setRowCount(static_cast<int>(rows));
        for (int r = 0; r < table_->rowCount(); ++r) {
            auto* k = new QTableWidgetItem(QString::number(r));
            // Enabled but not editable: the row number, not this text, is what SheetOfTable reads
            // as k.
            k->setFlags(Qt::ItemIsEnabled);
            table_->setItem(r, 0, k);
            for (int c = 1; c <= kCheckColumnCount; ++c) {
                // Each judged cell gets an item here, as the loop below and ShowCheck use the
                // items without a null test.
                table_->setItem(r, c, new QTableWidgetItem);
            }
        }
        for (const SheetRow& row : sheet.rows) {
            for (int c = 0; c < kCheckColumnCount; ++c) {
                table_->item(static_cast<int>(row.k), c + 1)
                    ->setText(QString::fromStdString(row.cells[static_cast<std::size_t>(c)]));
            }
        }
    }
    Recheck();
}

// Blank rows are left out while k keeps the table row: with rows 0 and 2 filled the sheet has two
// rows, k = 0 and k = 2. An empty sheet thus means nothing typed, which Open and CheckStore::Save
// rely on.
WorkingSheet CheckWindow::SheetOfTable() const {
    WorkingSheet sheet;
    for (int r = 0; r < table_->rowCount(); ++r) {
        SheetRow row;
        row.k = r;
        bool any = false;
        for (int c = 0; c < kCheckColumnCount; ++c) {
            const QTableWidgetItem* item = table_->item(r, c + 1);
            const std::string text = item ? item->text().trimmed().toStdString() : std::string();
            row.cells[static_cast<std::size_t>(c)] = text;
            any = any || !text.empty();
        }
        if (any) {
            sheet.rows.push_back(std::move(row));
        }
    }
    return sheet;
}

void CheckWindow::KeepTable() const {
    if (run_ && !storeFolder_.isEmpty()) {
        CheckStore(storeFolder_).Save(shown_, SheetOfTable());
    }
}

void CheckWindow::Recheck() {
    if (!run_) {
        return;
    }
    KeepTable();
    // Set even when no job runs, since StartCheck clears it. With a job running only the flag is
    // left behind, so many edits during one check lead to a single further check.
    dirty_ = true;
    if (job_ == nullptr) {
        StartCheck();
    }
}

void CheckWindow::StartCheck() {
    // Cleared as the table is copied below, so from here on the flag means a change this job did
    // not see.
    dirty_ = false;
    const std::optional<double> tolerance = ToleranceOf(*tolerance_);
    job_ = new BackgroundJob(this);
    BackgroundJob* job = job_;
    connect(job, &BackgroundJob::Finished, this, [this, job] {
        // Deleted later, because this runs inside the job's own signal.
        job->deleteLater();
        job_ = nullptr;
        if (dirty_) {
            StartCheck();
        } else if (job->Failure()) {
            summary_->setText(QString::fromStdString(*job->Failure()));
        }
    });
    // The captures are made here on the window's thread; the worker sees only its own sheet and
    // options and the shared run, never a widget.
    job->Start<WorkingCheck>(
        [run = run_, sheet = SheetOfTable(), options = CheckOptions{tolerance.value_or(0.0)}](
            JobControl&) { return CheckWorking(*run, sheet, options); },
        [this, read = tolerance.has_value()](WorkingCheck check) {
            // A result for a table that has changed since is not shown; the next one is.
            if (dirty_) {
                return;
            }
            check_ = std::move(check);
            ShowCheck(read);
        });
    // With the job as context the timer dies with it; the comparison covers a job that has
    // finished but is not yet deleted.
    QTimer::singleShot(kSayCheckingAfterMs, job, [this, job] {
        if (job_ == job) {
            summary_->setText(QStringLiteral("Provjeravam..."));
        }
    });
}

// Used for printing, which cannot wait for the job: with one running the check is done here,
// blocking the window, and the table is coloured before the reference is returned. Without a job
// check_ stands as it is.
const WorkingCheck& CheckWindow::CurrentCheck() {
    if (job_ != nullptr && run_) {
        const std::optional<double> tolerance = ToleranceOf(*tolerance_);
        dirty_ = true; // the running check's result is superseded by this one
        check_ = CheckWorking(*run_, SheetOfTable(), CheckOptions{tolerance.value_or(0.0)});
        ShowCheck(tolerance.has_value());
    }
    return check_;
}

void CheckWindow::ShowCheck(bool toleranceRead) {
    // Setting a background or tooltip emits itemChanged; unblocked, showing a check would start
    // the next one without end.
    const QSignalBlocker blocker(table_);
    for (int r = 0; r < table_->rowCount(); ++r) {
        for (int c = 1; c <= kCheckColumnCount; ++c) {
            QTableWidgetItem* item = table_->item(r, c);
            item->setBackground(QBrush());
            const bool typed = !item->text().trimmed().isEmpty();
            item->setToolTip(typed && !ReadStudentNumber(item->text().toStdString())
                                 ? QStringLiteral("Nije broj: upisite broj sa tackom ili zarezom.")
                                 : QString());
        }
    }
    // Indexed by the verdict's numeric value; the summary reads slots 0, 1 and 2 as tacno,
    // pogresno and dosljedno.
    int counts[3] = {0, 0, 0};
    for (const CellCheck& cell : check_.cells) {
        // The row exists because a result is shown only for the table it was made from; StartCheck
        // drops it when dirty_ is set.
        QTableWidgetItem* item = table_->item(static_cast<int>(cell.k), ColumnOf(cell.column));
        item->setBackground(VerdictColour(cell.verdict));
        item->setToolTip(QString::fromStdString(CellCheckLine(cell)));
        ++counts[static_cast<int>(cell.verdict)];
    }
    summary_->setText(QStringLiteral("Tacno: %1 ; pogresno: %2 ; dosljedno: %3%4")
                          .arg(counts[0])
                          .arg(counts[1])
                          .arg(counts[2])
                          .arg(toleranceRead
                                   ? QString()
                                   : QStringLiteral(" ; tolerancija nije broj, uzeta je 0")));
    ShowWorking();
}

void CheckWindow::ShowWorking() {
    if (!check_.firstError) {
        working_->setHtml(check_.cells.empty()
                              ? QStringLiteral("<p>Upisite svoje brojeve u tabelu.</p>")
                              : QStringLiteral("<p>Svi brojevi su tacni ili dosljedni.</p>"));
        return;
    }
    const FirstError& error = *check_.firstError;
    working_->setHtml(QStringLiteral("<p><b>Prva greska: k=%1 %2</b></p>")
                          .arg(error.k)
                          .arg(QString::fromStdString(CheckColumnName(error.column))) +
                      MarkedWorkingHtml(error.working));
}

QString CheckWindow::WorkingText() const {
    if (!check_.firstError) {
        // Only the browser holds the hint or the all-correct message; a first error is built from
        // check_ because the mark's colour would be lost in plain text.
        return working_->toPlainText();
    }
    return MarkedWorkingPlain(check_.firstError->working);
}

bool CheckWindow::LoadCsv(const QString& path) {
    QFile file(path);
    // The size is tested before reading, so an oversized file is never read into memory; the table
    // stays as it was on either failure.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestWorkingFile) {
        seam_.ShowError(QStringLiteral("Fajl %1 nije moguce procitati.").arg(path), this);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const SheetReading reading = ReadWorkingSheet(bytes.toStdString());
    if (reading.error) {
        seam_.ShowError(path + QStringLiteral(": ") +
                            QString::fromStdString(SheetErrorText(*reading.error)),
                        this);
        return false;
    }
    ShowSheet(reading.sheet);
    return true;
}

bool CheckWindow::SaveCsv(const QString& path) {
    std::ostringstream out;
    WriteWorkingSheet(SheetOfTable(), out);
    const bool written = WriteWholeFile(path, out.str());
    if (!written) {
        seam_.ShowError(QStringLiteral("Fajl %1 nije moguce snimiti.").arg(path), this);
    }
    return written;
}

bool CheckWindow::PrintPdf(const QString& path) {
    // The table goes by reference, and CurrentCheck recolours it before the printing body runs, so
    // colours and check on paper match.
    if (!PrintCheckedSheet(path, task_->text(), *table_, CurrentCheck())) {
        seam_.ShowError(QStringLiteral("Fajl %1 nije moguce snimiti.").arg(path), this);
        return false;
    }
    return true;
}

void CheckWindow::UcitajClick() {
    const QString path =
        seam_.ChooseOpenFile(this, QStringLiteral("Ucitaj rad"), QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty()) {
        LoadCsv(path);
    }
}

void CheckWindow::SnimiClick() {
    const QString path =
        seam_.ChooseSaveFile(this, QStringLiteral("Snimi rad"), QStringLiteral("rad.csv"),
                             QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty()) {
        SaveCsv(path);
    }
}

void CheckWindow::StampajClick() {
    const QString path =
        seam_.ChooseSaveFile(this, QStringLiteral("Stampaj u PDF"), QStringLiteral("provjera.pdf"),
                             QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty()) {
        PrintPdf(path);
    }
}

} // namespace gradijent

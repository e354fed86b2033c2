/*
 * Grades a folder of students' workings against a folder of tasks in a background job and lists
 * the results in a sortable table. Grade starts the job, GradeClass does the work on copied paths,
 * and Finished moves the result into grading_, from which ShowRows fills the table. Sorting moves
 * table rows, so each file cell carries the index of its entry in grading_, and OpenRow follows
 * that index to show the working in a check window. A job_ that is not null marks a running
 * grading and holds off both a second start and closing.
 */
#include "app/grade/grade_window.hpp"

#include "app/background_job.hpp"
#include "app/check/check_window.hpp"
#include "forms/modal_seam.hpp"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace gradijent {

namespace {

// The grading's own row of a table row, kept with the row through every sort.
constexpr int kGradedRowRole = Qt::UserRole;

// Spaces at the ends are dropped, in line with PregledajClick, which also trims before it tests a
// field for emptiness.
std::filesystem::path GradeFolderPath(const QString& text) {
    return std::filesystem::path(QDir::toNativeSeparators(text.trimmed()).toStdString());
}

// A cell that sorts by its number.
QTableWidgetItem* NumberItem(long value) {
    // The value is stored as a number, not as text, because the table compares the stored data: 9
    // sorts before 10, whereas the text "10" would come before "9".
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, static_cast<qlonglong>(value));
    return item;
}

} // namespace

// Qt::Window makes this a window of its own even when it has a parent, which still owns it.
GradeWindow::GradeWindow(ModalSeam& seam, QWidget* parent)
    : QWidget(parent, Qt::Window), seam_(seam) {
    setObjectName(QStringLiteral("GradeWindow"));
    setWindowTitle(QStringLiteral("Pregledaj radove"));
    auto* layout = new QVBoxLayout(this);
    auto* help = new QLabel(
        QStringLiteral("Rad navodi svoj zadatak imenom fajla (v07-ana.csv je rad zadatka v07) "
                       "ili prvim redom \"zadatak: v07\". Bodovi: 100 * (tacni + dosljedni/2) "
                       "/ (svi dati brojevi). Dvoklik na red otvara oznaceni rad."),
        this);
    help->setWordWrap(true);
    layout->addWidget(help);

    // Builds one folder row and hands the new widgets back through the references to the member
    // pointers. The name "set" gives the object names "setEdit" and "setButton".
    const auto folderRow = [this, layout](const char* name, const QString& caption,
                                          QLineEdit*& edit, QPushButton*& button) {
        auto* row = new QHBoxLayout;
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name) + QStringLiteral("Edit"));
        button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
        row->addWidget(edit, 1);
        row->addWidget(button);
        layout->addLayout(row);
    };
    folderRow("set", QStringLiteral("Folder &skupa..."), setEdit_, setButton_);
    folderRow("workings", QStringLiteral("Folder &radova..."), workingsEdit_, workingsButton_);
    setEdit_->setPlaceholderText(QStringLiteral("folder skupa zadataka (sa imenaZad.txt)"));
    workingsEdit_->setPlaceholderText(QStringLiteral("folder sa radovima studenata"));

    auto* bar = new QHBoxLayout;
    gradeButton_ = new QPushButton(QStringLiteral("&Pregledaj"), this);
    gradeButton_->setObjectName(QStringLiteral("gradeButton"));
    stopButton_ = new QPushButton(QStringLiteral("Pre&kini"), this);
    stopButton_->setObjectName(QStringLiteral("stopButton"));
    stopButton_->setEnabled(false);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setValue(0);
    bar->addWidget(gradeButton_);
    bar->addWidget(stopButton_);
    bar->addWidget(progress_, 1);
    layout->addLayout(bar);

    // Count is the number of columns. The labels are matched by position, so their order must
    // follow the column constants that ShowRows writes to.
    table_ = new QTableWidget(0, Count, this);
    table_->setObjectName(QStringLiteral("Tabela"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Fajl"), QStringLiteral("Zadatak"),
                                       QStringLiteral("Tacno"), QStringLiteral("Dosljedno"),
                                       QStringLiteral("Pogresno"), QStringLiteral("Prva greska"),
                                       QStringLiteral("Bodovi"), QStringLiteral("Razlog")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    connect(setButton_, &QPushButton::clicked, this, &GradeWindow::SkupClick);
    connect(workingsButton_, &QPushButton::clicked, this, &GradeWindow::RadoviClick);
    connect(gradeButton_, &QPushButton::clicked, this, &GradeWindow::PregledajClick);
    connect(stopButton_, &QPushButton::clicked, this, &GradeWindow::PrekiniClick);
    // The row is the one on screen after sorting, not an index into grading_; OpenRow translates
    // it.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenRow(row); });
    resize(900, 520);
}

// A grading still running is stopped and waited for before the window goes.
GradeWindow::~GradeWindow() = default;

QString GradeWindow::Status() const {
    return status_->text();
}

void GradeWindow::SkupClick() {
    const QString folder = seam_.ChooseFolder(this, QStringLiteral("Folder skupa zadataka"));
    // An empty answer means that no folder was chosen, so the earlier text stays.
    if (!folder.isEmpty())
        setEdit_->setText(folder);
}

void GradeWindow::RadoviClick() {
    const QString folder = seam_.ChooseFolder(this, QStringLiteral("Folder sa radovima"));
    if (!folder.isEmpty())
        workingsEdit_->setText(folder);
}

// A folder not yet chosen is asked for first.
void GradeWindow::PregledajClick() {
    if (setEdit_->text().trimmed().isEmpty())
        SkupClick();
    // The second chooser opens only if the set's folder is filled by now, so cancelling the first
    // one does not lead straight into another.
    if (workingsEdit_->text().trimmed().isEmpty() && !setEdit_->text().trimmed().isEmpty())
        RadoviClick();
    if (setEdit_->text().trimmed().isEmpty() || workingsEdit_->text().trimmed().isEmpty()) {
        status_->setText(QStringLiteral("Izaberite folder skupa i folder sa radovima."));
        // Emitted although no grading began, so that a listener waiting for the end is not left
        // waiting.
        emit GradingEnded();
        return;
    }
    Grade(setEdit_->text(), workingsEdit_->text());
}

// Can be called with folders directly, without the choosers, and then shows them in the fields.
// While a job runs it returns without a change or a signal.
void GradeWindow::Grade(const QString& setFolder, const QString& workingsFolder) {
    if (job_ != nullptr)
        return;
    show();
    setEdit_->setText(setFolder);
    workingsEdit_->setText(workingsFolder);
    status_->setText(QStringLiteral("Pregledavam..."));
    // A range of 0 to 0 turns the bar into a busy indicator until the first report brings the
    // number of files.
    progress_->setRange(0, 0);
    SetIdle(false);
    job_ = new BackgroundJob(this);
    connect(job_, &BackgroundJob::Progress, progress_, [this](long graded, long files) {
        if (files > 0) {
            progress_->setRange(0, static_cast<int>(files));
            progress_->setValue(static_cast<int>(graded));
        }
    });
    // A work that failed (out of memory) delivers nothing; its message stands instead.
    connect(job_, &BackgroundJob::Finished, this, [this] {
        // After a delivered result job_ is already null, so Finished cannot run twice. A failure
        // is wrapped in a ClassGrading that has a problem and no rows, which sends it down the
        // same path as a result and empties the table.
        if (job_ != nullptr && job_->Failure()) {
            ClassGrading failed;
            failed.problem = *job_->Failure();
            Finished(std::move(failed));
        }
    });
    // Both paths are computed here and captured by value, so the work does not read the fields.
    job_->Start<ClassGrading>(
        [set = GradeFolderPath(setFolder),
         workings = GradeFolderPath(workingsFolder)](JobControl& control) {
            ClassGradeProgress progress;
            progress.cancel = [&control] { return control.Canceled(); };
            progress.report = [&control](long graded, long files) {
                control.Report(graded, files);
            };
            return GradeClass(set, workings, progress);
        },
        [this](ClassGrading grading) { Finished(std::move(grading)); });
}

// Only asks for the stop; the controls stay locked until the result arrives, and Finished then
// shows the rows it holds.
void GradeWindow::PrekiniClick() {
    if (job_ != nullptr)
        job_->Cancel();
}

// The table is left enabled, so rows of the previous grading can still be opened while a new one
// runs; grading_ is replaced only in Finished.
void GradeWindow::SetIdle(bool idle) {
    for (QWidget* widget : std::initializer_list<QWidget*>{setEdit_, workingsEdit_, setButton_,
                                                           workingsButton_, gradeButton_})
        widget->setEnabled(idle);
    stopButton_->setEnabled(!idle);
}

// Needs a job that is not null. It is released with deleteLater because this runs inside the job's
// own callbacks. The result must be in grading_ before ShowRows reads it, and job_ is cleared
// before GradingEnded, so a listener may start the next grading at once.
void GradeWindow::Finished(ClassGrading grading) {
    job_->deleteLater();
    job_ = nullptr;
    SetIdle(true);
    grading_ = std::move(grading);
    ShowRows();
    const long files = static_cast<long>(grading_.rows.size());
    // A row without a grade counts as refused: 25 rows with 3 such give 22 graded and 3 that could
    // not be.
    const long refused = std::count_if(grading_.rows.begin(), grading_.rows.end(),
                                       [](const GradedWorking& row) { return !row.grade; });
    // The maximum is at least 1, since 0 to 0 would bring the busy indicator back when there are
    // no rows.
    progress_->setRange(0, std::max(1, static_cast<int>(files)));
    progress_->setValue(static_cast<int>(files));
    // A problem is named before a stop, so if both are set the problem is the one shown.
    if (grading_.problem) {
        status_->setText(QString::fromStdString(*grading_.problem));
    } else if (grading_.cancelled) {
        status_->setText(
            QStringLiteral("Prekinuto: pregledano je %1 radova prije prekida.").arg(files));
    } else {
        status_->setText(QStringLiteral("Pregledano radova: %1; nije moguce pregledati: %2.")
                             .arg(files - refused)
                             .arg(refused));
    }
    emit GradingEnded();
}

void GradeWindow::ShowRows() {
    // With sorting on, writing a cell of the sorted column could move the row at once, and the
    // next setItem for r would land in another row. Turning it on again at the end sorts the
    // finished table.
    table_->setSortingEnabled(false);
    table_->clearContents();
    table_->setRowCount(static_cast<int>(grading_.rows.size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
        const GradedWorking& row = grading_.rows[static_cast<std::size_t>(r)];
        auto* file = new QTableWidgetItem(QString::fromStdString(row.file));
        // During filling r is both the table row and the index in grading_; storing it in the cell
        // keeps the link after a sort.
        file->setData(kGradedRowRole, r);
        table_->setItem(r, File, file);
        table_->setItem(r, TaskName, new QTableWidgetItem(QString::fromStdString(row.task)));
        if (row.grade) {
            const WorkingGrade& grade = *row.grade;
            table_->setItem(r, Right, NumberItem(grade.right));
            table_->setItem(r, Consistent, NumberItem(grade.consistent));
            table_->setItem(r, Wrong, NumberItem(grade.wrong));
            QString first;
            // Without a first error the cell stays empty; otherwise it reads like "k=3" followed
            // by the column's name.
            if (grade.firstError) {
                first = QStringLiteral("k=%1 %2")
                            .arg(grade.firstError->k)
                            .arg(QString::fromStdString(CheckColumnName(grade.firstError->column)));
            }
            table_->setItem(r, FirstError, new QTableWidgetItem(first));
            table_->setItem(r, Score, NumberItem(grade.score));
        } else {
            // A refused working gets blank cells instead of zeros, so it does not look like one
            // graded with no points; the reason is repeated as a tooltip, because it may be longer
            // than the column.
            for (int c : {Right, Consistent, Wrong, FirstError, Score})
                table_->setItem(r, c, new QTableWidgetItem);
            auto* reason = new QTableWidgetItem(QString::fromStdString(row.reason));
            reason->setToolTip(reason->text());
            table_->setItem(r, Reason, reason);
        }
        if (row.grade)
            table_->setItem(r, Reason, new QTableWidgetItem);
    }
    table_->setSortingEnabled(true);
    table_->resizeColumnsToContents();
}

// Returns false and opens nothing if the row does not exist, or if its working has no grade or no
// solved task to compare with.
bool GradeWindow::OpenRow(int row) {
    const QTableWidgetItem* file = table_->item(row, File);
    if (file == nullptr)
        return false;
    const std::size_t graded = static_cast<std::size_t>(file->data(kGradedRowRole).toInt());
    // The size is tested first, so the later tests never read past the end of grading_.rows.
    if (graded >= grading_.rows.size() || !grading_.rows[graded].grade ||
        !grading_.rows[graded].solved)
        return false;
    const GradedWorking& working = grading_.rows[graded];
    // Created at the first opening and reused after that, so another working takes the place of
    // the one shown. As a child it goes with this window.
    if (working_ == nullptr)
        working_ = new CheckWindow(seam_, this);
    working_->setWindowTitle(
        QStringLiteral("Rad %1, zadatak %2")
            .arg(QString::fromStdString(working.file), QString::fromStdString(working.task)));
    working_->OpenWorking(*working.solved, working.sheet);
    return true;
}

// Closing while grading stops the worker first.
void GradeWindow::closeEvent(QCloseEvent* event) {
    // The close is refused as well, so the window stays until the job has ended and must then be
    // closed again.
    if (job_ != nullptr) {
        job_->Cancel();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace gradijent

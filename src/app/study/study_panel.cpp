/*
 * Runs a penalty study of the current task on a background job and shows the result as table, plot
 * and text. SetTask stores the task and empties the view; a visible panel starts the study at
 * once, a hidden one when it is next shown. The finished study comes back through Studied, which
 * keeps it only if its task is still the one on view, and ShowStudy then fills the widgets. A
 * study of an outdated task is dropped and a new one is started from the Finished handler.
 */
#include "app/study/study_panel.hpp"

#include "analysis/study/study_constants.hpp"
#include "analysis/study/study_summary.hpp"
#include "analysis/study/study_table.hpp"
#include "app/background_job.hpp"
#include "app/study/study_plot.hpp"
#include "forms/modal_seam.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace gradijent {

// Widgets are created without a parent here; adding them to the layouts and the splitter gives
// them one, and with it an owner.
StudyPanel::StudyPanel(ModalSeam& seam, QWidget* parent) : QWidget(parent), seam_(seam) {
    setObjectName("StudyPanel");
    constants_ = new QLineEdit;
    constants_->setObjectName("StudyConstants");
    constants_->setToolTip("Cijeli brojevi odvojeni zarezima");
    izracunaj_ = new QPushButton("Izracunaj &uticaj");
    izracunaj_->setObjectName("IzracunajUticajButton");
    rijesi_ = new QPushButton("&Rijesi sa odabranim K");
    rijesi_->setObjectName("RijesiSaKButton");
    rijesi_->setToolTip("Upisuje odabranu konstantu u polje \"Konstanta\" i racuna zadatak");
    connect(izracunaj_, &QPushButton::clicked, this, [this] { IzracunajUticajClick(); });
    connect(constants_, &QLineEdit::returnPressed, this, [this] { IzracunajUticajClick(); });
    connect(rijesi_, &QPushButton::clicked, this, [this] { RijesiSaKClick(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel("Konstante K:"));
    controls->addWidget(constants_, 1);
    controls->addWidget(izracunaj_);
    controls->addWidget(rijesi_);

    table_ = new QTableWidget(0, kStudyColumnCount);
    table_->setObjectName("StudyTable");
    QStringList titles;
    for (const std::string& title : StudyColumnTitles()) {
        titles << QString::fromStdString(title);
    }
    table_->setHorizontalHeaderLabels(titles);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    connect(table_, &QTableWidget::cellActivated, this, [this] { RijesiSaKClick(); });
    // The button follows the selection, since RijesiSaKClick has nothing to send without a chosen
    // row.
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { rijesi_->setEnabled(!table_->selectedItems().isEmpty()); });

    plot_ = new StudyPlot;
    auto* legend =
        new QLabel("Oznake: krug - kraj, krstic - divergira, kvadrat - granica, "
                   "trokut - greska; puna linija - udaljenost, isprekidana - iteracije.");
    legend->setObjectName("StudyLegend");
    legend->setWordWrap(true);
    summary_ = new QLabel;
    summary_->setObjectName("StudySummary");
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* plotPart = new QWidget;
    auto* plotLayout = new QVBoxLayout(plotPart);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    plotLayout->addWidget(plot_, 1);
    plotLayout->addWidget(legend);
    plotLayout->addWidget(summary_);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(table_);
    splitter->addWidget(plotPart);
    // Spare height is shared 2 to 3 between the table and the plot part.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(splitter, 1);
    ShowEmpty("Nema izracunavanja za prikaz.");
}

// The job, a child, asks a study still running to stop and waits for it.
StudyPanel::~StudyPanel() = default;

// Setting an equal task again changes nothing, so the shown study and an edited list of constants
// survive it. For a new task while a job runs, the start below returns early, and the restart
// comes from Studied and the Finished handler.
void StudyPanel::SetTask(const Task& task) {
    if (task_ && *task_ == task) {
        return;
    }
    task_ = task;
    studied_ = false;
    // The default list depends on the direction of the task, because the sign a penalty constant
    // needs does too.
    constants_->setText(
        QString::fromStdString(StudyConstantsText(DefaultStudyConstants(task.maximize))));
    ShowEmpty("Izaberite \"Izracunaj uticaj\".");
    if (isVisible()) {
        IzracunajUticajClick();
    }
}

// studied_ keeps a panel that is hidden and shown again from repeating the same study.
void StudyPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (task_ && !studied_) {
        IzracunajUticajClick();
    }
}

// One job at a time: a call without a task or during a running study does nothing.
void StudyPanel::IzracunajUticajClick() {
    if (!task_ || job_ != nullptr) {
        return;
    }
    const auto constants = ReadStudyConstants(constants_->text().toStdString());
    if (!constants) {
        studied_ = true; // the refusal is not repeated each time the panel is shown
        seam_.ShowInfo(QString::fromStdString(StudyConstantsRefusal()));
        return;
    }
    studied_ = true;
    ShowEmpty("Racunam...");
    izracunaj_->setEnabled(false);
    job_ = new BackgroundJob(this);
    connect(job_, &BackgroundJob::Finished, this, [this] {
        // The job is still emitting this signal, so it is deleted later, from the event loop.
        job_->deleteLater();
        // Cleared before the restart below, which would otherwise return at its check for a
        // running job.
        job_ = nullptr;
        izracunaj_->setEnabled(true);
        // Relies on Studied having run before Finished. If the panel is hidden, nothing starts
        // now; studied_ is false, so showEvent does it later.
        if (restudy_) {
            restudy_ = false;
            if (isVisible())
                IzracunajUticajClick();
        }
    });
    // The worker gets its own copies of the task and the constants, so SetTask and typing in the
    // field cannot change them under it. The second function keeps another copy to tell Studied
    // which task the result belongs to.
    job_->Start<PenaltyStudy>(
        [task = *task_, constants = *constants](JobControl& control) {
            StudyOptions options;
            options.solve.cancelRequested = [&control](long) { return control.Canceled(); };
            return StudyPenaltyConstant(task, constants, options);
        },
        [this, studied = *task_](PenaltyStudy study) { Studied(studied, std::move(study)); });
}

void StudyPanel::Studied(const Task& studied, PenaltyStudy study) {
    // A solve of another task came in meanwhile: this study is not of the task on view.
    if (!(task_ && *task_ == studied)) {
        // Both flags are needed: this one lets a hidden panel study when it is shown, restudy_
        // lets a visible one start as soon as the job has ended.
        studied_ = false;
        restudy_ = true;
        return;
    }
    study_ = std::move(study);
    ShowStudy();
}

void StudyPanel::RijesiSaKClick() {
    const QList<QTableWidgetItem*> chosen = table_->selectedItems();
    if (chosen.isEmpty() || !study_) {
        return;
    }
    // ShowStudy fills the table in the order of study_->rows and sorting is not turned on, so the
    // table row is also the index of the study row.
    const int row = chosen.front()->row();
    emit ConstantChosen(QString::number(study_->rows[static_cast<std::size_t>(row)].constant));
}

// study_ keeps its old value here; with no rows there is no selection, so RijesiSaKClick cannot
// send a constant from it.
void StudyPanel::ShowEmpty(const QString& why) {
    table_->setRowCount(0);
    plot_->SetStudy(PenaltyStudy{});
    summary_->setText(why);
    rijesi_->setEnabled(false);
}

void StudyPanel::FitTableToRows() {
    // Every row of the default lists whole, a longer list up to kRowsShown; the tab scrolls
    // rather than the table hiding its last rows.
    const int rows = std::min(table_->rowCount(), kRowsShown);
    // With a header of 24 pixels, rows of 30, a scroll bar of 14 and a frame of 1, a list of 25
    // constants counts as 10 rows and gives 24 + 300 + 14 + 2 = 340.
    const int height = table_->horizontalHeader()->sizeHint().height() +
                       rows * table_->verticalHeader()->defaultSectionSize() +
                       table_->horizontalScrollBar()->sizeHint().height() +
                       2 * table_->frameWidth();
    table_->setMinimumHeight(height);
}

// Needs study_ to be set. The table takes ownership of the items made here.
void StudyPanel::ShowStudy() {
    const PenaltyStudy& study = *study_;
    table_->setRowCount(static_cast<int>(study.rows.size()));
    for (std::size_t r = 0; r < study.rows.size(); ++r) {
        for (int c = 0; c < kStudyColumnCount; ++c) {
            auto* item = new QTableWidgetItem(
                QString::fromStdString(StudyCellText(study.rows[r], static_cast<StudyColumn>(c))));
            table_->setItem(static_cast<int>(r), c, item);
        }
    }
    table_->resizeColumnsToContents();
    FitTableToRows();
    plot_->SetStudy(study);
    const std::string reference = StudyReferenceLine(study);
    // The line break belongs to the reference line, so without one the summary does not begin with
    // an empty line.
    summary_->setText(
        QString::fromStdString((reference.empty() ? "" : reference + "\n") + StudySummary(study)));
    rijesi_->setEnabled(false);
    // Sent last, so that a receiver finds the table, plot and text already filled.
    emit StudyShown();
}

} // namespace gradijent

/*
 * Collects the settings for a set of tasks in a dialog, previews the first task after each change
 * of a setting that shapes it, and generates and writes the whole set in a background job. Field
 * values pass through Request and PageAddress, which give either a value or a message, and
 * GenerisiClick copies the accepted values into the job's work, so that the work reads no widget.
 * GenerateAndWrite runs there and turns its outcome into one status text, which Finished shows.
 * The shared state is job_: while it is not null a generation is running, no second one starts,
 * and closeEvent refuses to close.
 */
#include "app/exercises/exercise_dialog.hpp"

#include "analysis/exercises/exercise_files.hpp"
#include "analysis/exercises/exercise_link.hpp"
#include "analysis/exercises/exercise_texts.hpp"
#include "app/background_job.hpp"
#include "forms/modal_seam.hpp"
#include "sheets/exercise_pdf.hpp"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <filesystem>

namespace gradijent {

namespace {

// The kinds in the order of the list, with their Bosnian captions.
struct KindItem {
    ExerciseKind kind;
    const char* caption;
};
// BuildFields fills the combo box from this table and Request reads the choice back by the same
// index, so a row's place ties its caption to its kind: index 2 shows the Boundary caption and
// gives Boundary. Rows can be added or moved here without touching either method.
constexpr KindItem kKindItems[] = {
    {ExerciseKind::Any, "bilo koja"},
    {ExerciseKind::Inside, "optimum unutar oblasti, bez kazne"},
    {ExerciseKind::Boundary, "optimum na ogranicenju"},
    {ExerciseKind::Penalty, "sa kaznenim clanom u toku postupka"},
};

struct SenseItem {
    ExerciseSense sense;
    const char* caption;
};
// Read back by index in the same way as the kinds. A combo box selects its first added item, so
// the first row, Both, is the starting choice.
constexpr SenseItem kSenseItems[] = {
    {ExerciseSense::Both, "max i min"},
    {ExerciseSense::Max, "max"},
    {ExerciseSense::Min, "min"},
};

// The page's address is the same for every set a teacher makes, so it is kept.
constexpr const char* kPageKey = "vjezba/stranica";

// The field may hold forward slashes, as Qt writes paths; on Windows they become backslashes here,
// so the path also reads natively in the final status text.
std::filesystem::path FolderPath(const QString& text) {
    return std::filesystem::path(QDir::toNativeSeparators(text).toStdString());
}

// What the worker did: written, refused or stopped, in the words of the status line. A
// set made earlier in the folder and named in `earlier` is replaced whole, as the
// companion's --replace does; otherwise the set goes in beside what the folder holds.
QString GenerateAndWrite(const ExerciseRequest& request, const std::filesystem::path& folder,
                         const std::vector<std::string>& earlier, const std::string& page,
                         const ExerciseProgress& progress) {
    // Checked before the search, so that a folder that is refused costs no generation.
    if (const auto problem = ExerciseFolderProblem(folder, request.count, earlier)) {
        return QString::fromStdString(*problem);
    }
    const ExerciseSet set = GenerateExerciseSet(request, progress);
    // Tested before Complete(), because a stopped search can also leave too few tasks, and the
    // message would then blame the conditions instead of the stop.
    if (set.cancelled)
        return QStringLiteral("Prekinuto. Nista nije snimljeno.");
    if (!set.Complete()) {
        // Too few tasks means that none are written. With 30 asked for and 12 found among 5000
        // candidates, the text names 12, 30 and 5000 in that order.
        return QStringLiteral("Trazeni uslovi daju samo %1 razlicitih zadataka od %2 (ispitano %3 "
                              "kandidata). Nista nije snimljeno.")
            .arg(set.exercises.size())
            .arg(request.count)
            .arg(set.candidates);
    }
    // The writer calls this with the folder the sheets go into, so the lambda takes the target as
    // a parameter instead of capturing `folder`. It holds set and page by reference, both valid
    // only during this call, so it must not be kept after the function returns.
    const auto sheets = [&set, &page](const std::filesystem::path& into) {
        return WriteExerciseSheets(set, into, page);
    };
    const ExerciseWriteResult written = earlier.empty()
                                            ? WriteExerciseFiles(set, folder, sheets)
                                            : ReplaceExerciseFiles(set, earlier, folder, sheets);
    // Each failed step returns its own message, so the success text at the end is reached through
    // Done. A new step needs its own case here, or its failure would fall through to that text.
    switch (written.failed) {
    case ExerciseWriteStep::Done:
        break;
    case ExerciseWriteStep::Tasks:
        // Carriage returns become spaces, so that the message reads on as running text in the
        // status label.
        return QString::fromStdString(written.saved.Text())
            .replace(QLatin1Char('\r'), QLatin1Char(' '));
    case ExerciseWriteStep::Summary:
        return QString::fromStdString(
            StorageMessageText(StorageMessage::CannotWrite, kExerciseSummaryFile));
    case ExerciseWriteStep::Sheets:
        return QStringLiteral("Fajlove %1 i %2 nije moguce snimiti.")
            .arg(QLatin1String(kExerciseSheetFile), QLatin1String(kExerciseKeyFile));
    }
    // The count fills %1 first; the four strings then go in through one arg call, which replaces
    // %2 to %5 in a single pass. A folder name that itself contains something like "%3" is
    // therefore left as it is, which a chain of separate calls would not ensure.
    return QStringLiteral("Snimljeno %1 zadataka, %2, %3 i %4 u folder %5.")
        .arg(request.count)
        .arg(QLatin1String(kExerciseSheetFile), QLatin1String(kExerciseKeyFile),
             QLatin1String(kExerciseSummaryFile), QString::fromStdString(folder.string()));
}

// The earlier set's names as the question and the status line give them: "v01-v06".
QString NamesSpan(const std::vector<std::string>& names) {
    // The list must not be empty, since front() and back() have no meaning then; GenerisiClick
    // calls this only after testing for that. The span shows just the first and last names, so it
    // relies on the order of the list, and a single name stands alone as "v01".
    const QString first = QString::fromStdString(names.front());
    return names.size() == 1 ? first
                             : first + QLatin1Char('-') + QString::fromStdString(names.back());
}

} // namespace

// The preview is asked for explicitly because BuildFields connects the change signals only after
// the starting values are set, so none of those values triggers it. UpdatePreview reads the
// fields, so it must come second.
ExerciseDialog::ExerciseDialog(ModalSeam& seam, QWidget* parent) : QDialog(parent), seam_(seam) {
    setObjectName(QStringLiteral("ExerciseDialog"));
    setWindowTitle(QStringLiteral("Zadaci za vjezbu"));
    BuildFields();
    UpdatePreview();
}

// The job, a child, asks a generation still running to stop and waits for it.
ExerciseDialog::~ExerciseDialog() = default;

// Creates the widgets, gives them object names by which they can be found, and makes the
// connections last, so that filling the lists and setting values cannot run a preview over fields
// that do not exist yet. The dialog, as parent, owns them.
void ExerciseDialog::BuildFields() {
    auto* form = new QFormLayout;
    countBox_ = new QSpinBox(this);
    countBox_->setObjectName(QStringLiteral("countBox"));
    countBox_->setRange(1, kMaxExerciseCount);
    countBox_->setValue(30);
    form->addRow(QStringLiteral("Broj zadataka:"), countBox_);

    seedEdit_ = new QLineEdit(QStringLiteral("1"), this);
    seedEdit_->setObjectName(QStringLiteral("seedEdit"));
    // Twenty digits are enough for the largest seed, 18446744073709551615, but the pattern also
    // admits 99999999999999999999, which does not fit 64 bits. The validator only limits typing;
    // the real check is in Request.
    seedEdit_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{1,20}")), seedEdit_));
    form->addRow(QStringLiteral("Sjeme:"), seedEdit_);

    auto* range = new QHBoxLayout;
    minBox_ = new QSpinBox(this);
    minBox_->setObjectName(QStringLiteral("minBox"));
    maxBox_ = new QSpinBox(this);
    maxBox_->setObjectName(QStringLiteral("maxBox"));
    // Each box is limited on its own, so the two values are judged together only when Request
    // hands them to ExerciseRequestProblem.
    for (QSpinBox* box : {minBox_, maxBox_})
        box->setRange(1, static_cast<int>(kMaxExerciseIterations));
    minBox_->setValue(2);
    maxBox_->setValue(5);
    range->addWidget(minBox_);
    range->addWidget(new QLabel(QStringLiteral("do"), this));
    range->addWidget(maxBox_);
    form->addRow(QStringLiteral("Broj iteracija od:"), range);

    senseBox_ = new QComboBox(this);
    senseBox_->setObjectName(QStringLiteral("senseBox"));
    for (const SenseItem& item : kSenseItems)
        senseBox_->addItem(QString::fromLatin1(item.caption));
    form->addRow(QStringLiteral("Zadaci na:"), senseBox_);

    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName(QStringLiteral("kindBox"));
    for (const KindItem& item : kKindItems)
        kindBox_->addItem(QString::fromLatin1(item.caption));
    form->addRow(QStringLiteral("Vrsta:"), kindBox_);

    auto* folderRow = new QHBoxLayout;
    // This only composes a path below the current directory; nothing is created or looked up at
    // this point.
    folderEdit_ = new QLineEdit(QDir::current().filePath(QStringLiteral("vjezba")), this);
    folderEdit_->setObjectName(QStringLiteral("folderEdit"));
    folderButton_ = new QPushButton(QStringLiteral("..."), this);
    folderButton_->setObjectName(QStringLiteral("folderButton"));
    folderRow->addWidget(folderEdit_);
    folderRow->addWidget(folderButton_);
    form->addRow(QStringLiteral("Folder:"), folderRow);

    // Filled from the address stored by the last accepted start. A missing key gives an empty
    // text, which PageAddress takes as no address.
    pageEdit_ = new QLineEdit(QSettings().value(kPageKey).toString(), this);
    pageEdit_->setObjectName(QStringLiteral("pageEdit"));
    pageEdit_->setPlaceholderText(QStringLiteral("https://..."));
    form->addRow(QStringLiteral("Adresa stranice (za QR kodove):"), pageEdit_);

    preview_ = new QPlainTextEdit(this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setReadOnly(true);
    // Wide enough for a task's line; it gives height up on a small screen and scrolls.
    preview_->setMinimumSize(460, 80);
    preview_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setValue(0);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);

    generateButton_ = new QPushButton(QStringLiteral("&Generisi"), this);
    generateButton_->setObjectName(QStringLiteral("generateButton"));
    stopButton_ = new QPushButton(QStringLiteral("&Prekini"), this);
    stopButton_->setObjectName(QStringLiteral("stopButton"));
    // Stop is off until a job runs; from then on SetFieldsEnabled keeps it opposite to the other
    // controls.
    stopButton_->setEnabled(false);
    closeButton_ = new QPushButton(QStringLiteral("&Zatvori"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(generateButton_);
    buttons->addWidget(stopButton_);
    buttons->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Prvi zadatak:"), this));
    layout->addWidget(preview_);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    connect(generateButton_, &QPushButton::clicked, this, &ExerciseDialog::GenerisiClick);
    connect(stopButton_, &QPushButton::clicked, this, &ExerciseDialog::PrekiniClick);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(folderButton_, &QPushButton::clicked, this, &ExerciseDialog::ChooseFolder);
    // The folder and the page address are not connected, since neither changes the task shown. The
    // lambda takes no arguments, which lets it serve signals that carry an int as well as the one
    // that carries text.
    const auto preview = [this] { UpdatePreview(); };
    connect(countBox_, &QSpinBox::valueChanged, this, preview);
    connect(minBox_, &QSpinBox::valueChanged, this, preview);
    connect(maxBox_, &QSpinBox::valueChanged, this, preview);
    connect(seedEdit_, &QLineEdit::textChanged, this, preview);
    connect(senseBox_, &QComboBox::currentIndexChanged, this, preview);
    connect(kindBox_, &QComboBox::currentIndexChanged, this, preview);
}

// The seed is parsed first, and the filled request is then judged as a whole by
// ExerciseRequestProblem. `problem` may be null when the caller wants only the yes or no, and it
// is left untouched on success.
std::optional<ExerciseRequest> ExerciseDialog::Request(QString* problem) const {
    ExerciseRequest request;
    request.count = countBox_->value();
    // A seed uses the whole unsigned 64-bit range, more than the int of a spin box can hold, so it
    // arrives as text and is parsed here.
    const std::optional<std::uint64_t> seed = ExerciseSeedOfText(seedEdit_->text().toStdString());
    if (seed)
        request.seed = *seed;
    if (!seed) {
        if (problem)
            *problem = QStringLiteral("Sjeme mora biti cijeli broj od 0 do 18446744073709551615.");
        return std::nullopt;
    }
    request.minIterations = minBox_->value();
    request.maxIterations = maxBox_->value();
    // The indexes need no check as long as the boxes are filled in BuildFields and never cleared:
    // an empty combo box would give -1 and read outside the table.
    request.sense = kSenseItems[senseBox_->currentIndex()].sense;
    request.kind = kKindItems[kindBox_->currentIndex()].kind;
    if (const auto refused = ExerciseRequestProblem(request)) {
        if (problem)
            *problem = QString::fromStdString(*refused);
        return std::nullopt;
    }
    return request;
}

// Two empty-looking results differ: an empty string means that no address is wanted and the sheets
// go ahead, while nullopt means that the text was refused. A field of spaces is not empty here and
// goes to PageAddressOfText.
std::optional<std::string> ExerciseDialog::PageAddress(QString* problem) const {
    const QString text = pageEdit_->text();
    if (text.isEmpty())
        return std::string();
    const std::optional<std::string> address = PageAddressOfText(text.toStdString());
    if (!address && problem)
        *problem = QString::fromStdString(PageAddressRefusal(text.toStdString()));
    return address;
}

// The first task of a set does not depend on how many follow, so a set of one shows it;
// only its name is the one the whole set gives.
void ExerciseDialog::UpdatePreview() {
    QString problem;
    std::optional<ExerciseRequest> request = Request(&problem);
    if (!request) {
        preview_->setPlainText(problem);
        return;
    }
    // Kept before the request is cut to one task, because the name of the first task is built from
    // the size of the whole set.
    const int count = request->count;
    request->count = 1;
    // Runs directly in the dialog's thread with no progress hooks, unlike the call in
    // GenerateAndWrite, which is why it asks for a single task.
    ExerciseSet set = GenerateExerciseSet(*request);
    if (set.exercises.empty()) {
        preview_->setPlainText(QStringLiteral("Trazeni uslovi ne daju ni jedan zadatak."));
        return;
    }
    Exercise& first = set.exercises.front();
    first.name = ExerciseName(0, count);
    QStringList lines;
    for (const std::string& line : SheetLines(first))
        lines << QString::fromStdString(line);
    lines << QString()
          << QStringLiteral("Rjesenje zadatka je: %1").arg(QString::fromStdString(first.solution))
          << QStringLiteral("Izvrseno je ukupno: %1 iteracija.")
                 .arg(QString::fromStdString(first.iterationsText))
          << QStringLiteral("Tacan optimum: %1").arg(QString::fromStdString(first.optimum));
    preview_->setPlainText(lines.join(QLatin1Char('\n')));
}

// Not modal: the tests and the user keep the dialog while the chooser is open.
void ExerciseDialog::ChooseFolder() {
    // open() returns at once, so the choice arrives later through fileSelected; a cancelled
    // chooser emits nothing and the field keeps its text. The chooser deletes itself on closing,
    // so no pointer to it is kept.
    auto* chooser = new QFileDialog(this, QStringLiteral("Folder za zadatke"), folderEdit_->text());
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &QFileDialog::fileSelected, folderEdit_, &QLineEdit::setText);
    chooser->open();
}

// Switches between the idle and the running state; stop gets the opposite value. The preview,
// progress bar and status line are left out because they only display.
void ExerciseDialog::SetFieldsEnabled(bool enabled) {
    for (QWidget* widget : std::initializer_list<QWidget*>{
             countBox_, seedEdit_, minBox_, maxBox_, senseBox_, kindBox_, folderEdit_,
             folderButton_, pageEdit_, generateButton_, closeButton_}) {
        widget->setEnabled(enabled);
    }
    stopButton_->setEnabled(!enabled);
}

// The request, the address and the earlier set are checked in turn, and a refusal by one of them
// sets the status line and emits GenerationEnded without creating a job, so a listener waiting for
// the end hears it in these cases too. A click during a running job returns without a signal.
void ExerciseDialog::GenerisiClick() {
    if (job_)
        return;
    QString problem;
    const std::optional<ExerciseRequest> request = Request(&problem);
    if (!request) {
        status_->setText(problem);
        emit GenerationEnded();
        return;
    }
    const std::optional<std::string> page = PageAddress(&problem);
    if (!page) {
        status_->setText(problem);
        emit GenerationEnded();
        return;
    }
    // Stored only after the address was accepted, so a refused text never replaces the kept one.
    // It is stored even if the user then declines to replace the earlier set.
    QSettings().setValue(kPageKey, pageEdit_->text());
    const std::filesystem::path folder = FolderPath(folderEdit_->text());
    // A set made here before is replaced only when the user says so.
    const std::vector<std::string> earlier = EarlierExerciseNames(folder);
    // The && matters twice: an empty folder raises no question, and NamesSpan is not reached with
    // an empty list.
    if (!earlier.empty() &&
        !seam_.Ask(QStringLiteral("Zadaci za vjezbu"),
                   QStringLiteral("Folder %1 vec sadrzi skup zadataka %2. Zamijeniti ga novim "
                                  "skupom? Zadaci tog skupa i njihovi redovi u imenaZad.txt bice "
                                  "zamijenjeni; ostali zadaci se ne diraju.")
                       .arg(folderEdit_->text(), NamesSpan(earlier)),
                   this)) {
        status_->setText(QStringLiteral("Folder %1 vec sadrzi skup zadataka %2. Nista nije "
                                        "promijenjeno.")
                             .arg(folderEdit_->text(), NamesSpan(earlier)));
        emit GenerationEnded();
        return;
    }
    // The bar counts kept tasks against the number asked for: 12 kept of 30 shows 40 percent.
    progress_->setRange(0, request->count);
    progress_->setValue(0);
    status_->setText(QStringLiteral("Generisanje ..."));
    SetFieldsEnabled(false);

    job_ = new BackgroundJob(this);
    connect(job_, &BackgroundJob::Progress, progress_,
            [this](long kept, long) { progress_->setValue(static_cast<int>(kept)); });
    // A work that failed (out of memory) delivers no status; its message stands instead.
    connect(job_, &BackgroundJob::Finished, this, [this] {
        // When the work delivered a status, Finished has already set job_ to null; without this
        // test the failure branch would read through a null pointer.
        if (job_ != nullptr && job_->Failure())
            Finished(QString::fromStdString(*job_->Failure()));
    });
    // The request, folder, names and address are captured by value, so the work depends neither on
    // the fields nor on the locals of this method, which returns while the work goes on.
    job_->Start<QString>(
        [request = *request, folder, earlier, page = *page](JobControl& control) {
            ExerciseProgress progress;
            progress.cancel = [&control] { return control.Canceled(); };
            // The second number is dropped, and the fixed total is sent instead, to match the
            // range set on the bar.
            progress.report = [&control, count = request.count](int kept, long) {
                control.Report(kept, count);
            };
            return GenerateAndWrite(request, folder, earlier, page, progress);
        },
        [this](QString status) { Finished(status); });
}

// This only asks. The fields stay locked and job_ stays set until Finished runs. GenerateAndWrite
// looks at the stop only during the search, so one asked for during the writing still ends with
// the written set's status.
void ExerciseDialog::PrekiniClick() {
    if (job_)
        job_->Cancel();
}

// Needs a job that is not null. The job is released with deleteLater because this runs from the
// job's own callbacks, where deleting it at once would destroy the object still calling. job_ is
// cleared before the signal, so a listener sees Generating() as false and can start again.
void ExerciseDialog::Finished(const QString& status) {
    job_->deleteLater();
    job_ = nullptr;
    SetFieldsEnabled(true);
    status_->setText(status);
    emit GenerationEnded();
}

// Closing while generating stops the worker first; nothing half-written is left behind
// by a stop, since files are written only after the whole set was found.
void ExerciseDialog::closeEvent(QCloseEvent* event) {
    // The event is refused, so this attempt only asks for the stop; the dialog stays open and must
    // be closed again once the job has ended.
    if (job_) {
        job_->Cancel();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace gradijent

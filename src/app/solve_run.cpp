#include "app/solve_run.hpp"

#include "forms/modal_seam.hpp"
#include "forms/task_fields.hpp"
#include "forms/text_bridge.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace gradijent {

namespace {

constexpr int kDialogWidth = 258;

QString ProgressText(long iteration) {
    return QStringLiteral("Algoritam se izvrsava ...\nIzvrseno iteracija: %1").arg(iteration);
}

using Field = TaskWindow::Field;
using Kind = WindowEffect::Kind;

constexpr Field kFields[] = {Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit4,
                             Field::Edit5, Field::Edit6, Field::Edit7};

QLineEdit* Edit(const TaskWidgets& widgets, Field field) {
    QLineEdit* const edits[] = {widgets.Edit1, widgets.Edit2, widgets.Edit3, widgets.Edit4,
                                widgets.Edit5, widgets.Edit6, widgets.Edit7};
    return edits[static_cast<std::size_t>(field)];
}

} // namespace

SolveRun::SolveRun(MemoryWindow typed, Solver solver, QWidget* dialogParent)
    : record_(std::move(typed)), solver_(std::move(solver)) {
    progress_ = new QProgressDialog(ProgressText(0), QStringLiteral("Prekini"), 0, 0, dialogParent);
    progress_->setObjectName(QStringLiteral("ProgressDialog"));
    progress_->setWindowTitle(QStringLiteral("Izracunavanje..."));
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(kShowAfterMs);
    // Wide enough for its caption, as the forms' own dialogs are.
    progress_->setMinimumWidth(kDialogWidth);
    // The button, the close box and Esc all ask the same; the solve answers it with its
    // own box at its next iteration.
    connect(progress_, &QProgressDialog::canceled, this,
            [this] { cancel_.store(true, std::memory_order_relaxed); });

    refresh_ = new QTimer(this);
    refresh_->setInterval(kRefreshEveryMs);
    connect(refresh_, &QTimer::timeout, this, &SolveRun::RefreshCount);

    worker_ = QThread::create([this] {
        SolveOptions options;
        options.cancelRequested = [this](long iteration) {
            iteration_.store(iteration, std::memory_order_relaxed);
            return cancel_.load(std::memory_order_relaxed);
        };
        try {
            outcome_ = solver_(record_, options);
        } catch (const std::exception& error) {
            failure_ = error.what();
        }
    });
    // Queued to this object's thread: the record is read there only after the worker ended.
    connect(worker_, &QThread::finished, this, [this] {
        refresh_->stop();
        if (progress_)
            progress_->hide();
        delete progress_;
        emit Finished();
    });
}

SolveRun::~SolveRun() {
    cancel_.store(true, std::memory_order_relaxed);
    worker_->wait();
    delete worker_;
    delete progress_;
}

void SolveRun::Start() {
    // A busy dialog never gets a value, and only a first value of 0 restarts its timer
    // with the minimum duration; without it Qt's default of 4 s stays.
    if (progress_)
        progress_->setValue(0);
    refresh_->start();
    worker_->start();
}

void SolveRun::RefreshCount() {
    if (progress_)
        progress_->setLabelText(ProgressText(iteration_.load(std::memory_order_relaxed)));
}

MemoryWindow WindowOfWidgets(const TaskWidgets& widgets) {
    MemoryWindow window;
    for (const Field field : kFields)
        window.SetFieldText(field, ToCore(Edit(widgets, field)->text()));
    window.constraintLines = LinesOfMemo(*widgets.Memo1);
    window.maximize = widgets.Button1Maks->isChecked();
    return window;
}

void ReplayRecord(const MemoryWindow& typed, const MemoryWindow& record, const TaskWidgets& widgets,
                  ModalSeam& seam, const std::string& details) {
    // The intake rewrites every constraint line several times over; the memo is written
    // once per run of such rewrites, so a memo of thousands of lines costs one pass.
    std::vector<std::string> lines = typed.constraintLines;
    bool linesChanged = false;
    const auto writeLines = [&] {
        if (linesChanged)
            RewriteMemoLines(*widgets.Memo1, lines);
        linesChanged = false;
    };
    const auto isBox = [](const WindowEffect& e) {
        return e.kind == Kind::Info || e.kind == Kind::Fault;
    };
    const auto lastBox = std::find_if(record.effects.rbegin(), record.effects.rend(), isBox);
    const WindowEffect* endingBox =
        details.empty() || lastBox == record.effects.rend() ? nullptr : &*lastBox;
    for (const WindowEffect& effect : record.effects) {
        if (&effect == endingBox) {
            writeLines();
            seam.ShowEndingBox(effect.kind == Kind::Fault, MessageText(effect.text), ToQt(details));
            continue;
        }
        if (effect.kind == Kind::ConstraintLine) {
            lines[static_cast<std::size_t>(effect.line)] = effect.text;
            linesChanged = true;
            continue;
        }
        writeLines();
        switch (effect.kind) {
        case Kind::Field:
            Edit(widgets, effect.field)->setText(ToQt(effect.text));
            break;
        case Kind::ClearLog:
            widgets.Memo2->clear();
            break;
        case Kind::LogLine:
            widgets.Memo2->appendPlainText(ToQt(effect.text));
            break;
        case Kind::Info:
            seam.ShowInfo(MessageText(effect.text));
            break;
        case Kind::Fault:
            seam.ShowError(MessageText(effect.text));
            break;
        case Kind::ConstraintLine:
            break;
        }
    }
    writeLines();
}

} // namespace gradijent

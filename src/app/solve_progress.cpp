/*
 * Keeps a window answering while a solve occupies its thread. The solve calls Poll with its
 * iteration count; Poll reads the injected clock, has Show build the dialog once the wait is over,
 * and from then on runs waiting events at intervals. The button, the close box and Esc all end in
 * the dialog's rejected signal, whose handler sets the flag that Poll returns.
 */
#include "app/solve_progress.hpp"

#include "app/form_parts.hpp"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace gradijent {

namespace {

QString CountText(long iteration) {
    return QStringLiteral("Izvrseno iteracija: %1").arg(iteration);
}

} // namespace

SolveProgress::SolveProgress(QWidget* parent, Clock clock)
    : parent_(parent), clock_(std::move(clock)), start_(clock_()), lastBreath_(start_) {}

SolveProgress::~SolveProgress() {
    delete dialog_;
}

void SolveProgress::Show(long iteration) {
    dialog_ = new QDialog(parent_);
    dialog_->setObjectName(QStringLiteral("ProgressDialog"));
    SetUpDialogFrame(*dialog_, QStringLiteral("Izracunavanje..."), 0, 0, 258, 135);
    AddLabel(dialog_, "Label1", QStringLiteral("Algoritam se izvrsava ..."), 16, 16);
    count_ = AddLabel(dialog_, "Label2", CountText(iteration), 16, 40);
    count_->setFixedWidth(200);
    auto* prekini =
        Placed(new QPushButton(QStringLiteral("Prekini"), dialog_), "Button1", 87, 72, 75, 25);
    // Closing the dialog by its close box or Esc asks for the same as the button.
    QObject::connect(prekini, &QPushButton::clicked, dialog_, &QDialog::reject);
    QObject::connect(dialog_, &QDialog::rejected, dialog_, [this] {
        cancelled_ = true;
        Close();
    });
    if (parent_) {
        QRect area = parent_->frameGeometry();
        dialog_->move(area.center() - dialog_->rect().center());
    }
    dialog_->setModal(true);
    dialog_->show();
}

// With the start at 0 ms, a call at 499 returns at once, one at 500 shows the dialog, one at 530
// returns at once and one at 550 refreshes the count.
bool SolveProgress::Poll(long iteration) {
    if (cancelled_)
        return true;
    const auto now = clock_();
    if (!dialog_) {
        if (now - start_ < kShowAfter)
            return false;
        Show(iteration);
    } else if (now - lastBreath_ < kBreatheEvery) {
        return false;
    } else if (dialog_->isVisible()) {
        count_->setText(CountText(iteration));
    }
    lastBreath_ = now;
    QCoreApplication::processEvents();
    // Read again, because the events just run may have set it.
    return cancelled_;
}

// Hidden, not deleted: this also runs inside the dialog's own signal, and a dialog_ that is not
// null keeps Poll from building a second one.
void SolveProgress::Close() {
    if (dialog_)
        dialog_->hide();
}

} // namespace gradijent

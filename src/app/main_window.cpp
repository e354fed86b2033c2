/*
 * Lays out the main window, turns its menu commands into work and keeps the last run that recorded
 * any rows, so that it can be plotted. A menu command passes through RunCommand, which catches its
 * exceptions, to a member function. An ordinary solve locks the input, lives in run_ and comes
 * back through SolveFinished; a live one goes through live_ and comes back through LiveSolved,
 * which drops an answer whose task has since changed. Both store lastRun_ and lastEnding_ as a
 * pair, and ForgetLastRun withdraws them when the results are emptied. Until SetDialogs has run,
 * the save, chooser and about commands do nothing.
 */
#include "app/main_window.hpp"

#include "app/app_icon.hpp"
#include "app/check/check_store.hpp"
#include "app/check/check_window.hpp"
#include "app/exercises/exercise_dialog.hpp"
#include "app/grade/grade_window.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/grafik/live_controls.hpp"
#include "app/grafik/live_solve.hpp"
#include "app/key_filter.hpp"
#include "app/practice/practice_window.hpp"
#include "app/study/study_panel.hpp"
#include "dialogs/about_dialog.hpp"
#include "dialogs/chooser_dialog.hpp"
#include "dialogs/save_dialog.hpp"
#include "forms/form_parts.hpp"
#include "forms/modal_seam.hpp"
#include "forms/task_fields.hpp"
#include "forms/text_bridge.hpp"
#include "forms/window_placement.hpp"
#include "solver/solution_log.hpp"
#include "solver/solve.hpp"
#include "storage/storage_result.hpp"
#include "storage/task_file.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTextDocument>

#include <exception>
#include <filesystem>

namespace gradijent {

namespace {

// The log's rule line of 57 hyphens is a little wider than the memo: a narrower margin
// and, if that is not enough, letters set a fraction of a pixel closer keep it on one line.
void FitRuleLine(QPlainTextEdit& memo) {
    const QString rule = QString::fromLatin1(kRuleLine);
    // The scroll bar's size hint is used because the bar may not be laid out yet while the window
    // is being built.
    const int room =
        memo.width() - 2 * memo.frameWidth() - memo.verticalScrollBar()->sizeHint().width();
    // Set before the free width is worked out, since the margin is subtracted from it on both
    // sides.
    memo.document()->setDocumentMargin(2);
    // A line breaks a little before the full width: a pixel kept in reserve.
    const double free = room - 2 * memo.document()->documentMargin() - 1;
    const double wide = QFontMetricsF(memo.font()).horizontalAdvance(rule);
    // The shortfall is spread over all the characters, so the spacing is negative: with 171 pixels
    // free and a rule 199.5 wide, 57 characters each give up 28.5 / 57 = 0.5 pixel. A rule that
    // already fits leaves the font alone.
    if (wide > free) {
        QFont font = memo.font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, (free - wide) / rule.size());
        memo.setFont(font);
    }
}

// The settings key that OpenFolder writes and SetDialogs reads at the next start; both must use
// the same one.
constexpr const char* kFolderKey = "zadaci/folder";

} // namespace

// The order of the steps matters: the groups create the fields that the key filters and the tab
// order then use, and the menu and status bar must exist before their heights are added to the
// fixed size.
TForm1::TForm1(ModalSeam& seam, QWidget* parent)
    : QMainWindow(parent), seam_(seam), solver_([](const Task& task, const SolveOptions& options) {
          return gradijent::Solve(task, options);
      }) {
    setObjectName(QStringLiteral("Form1"));
    ShowTitle();
    setWindowIcon(QPixmap::fromImage(DrawAppIcon(32)));
    // With CustomizeWindowHint only the listed buttons are asked for; maximize is left out, as the
    // window has a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(FormFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(ClientSizeOfOuter(524, 375) - QSize(0, 19));
    setCentralWidget(client);
    BuildTaskGroup(client);
    BuildResultGroup(client);
    BuildMenu();
    AttachKeyFilters();
    SetTabOrder();
    // LiveSolve gets a callback instead of a task, so the fields are read at the moment it asks
    // for them.
    live_ = new LiveSolve(
        solver_, [this] { return TaskOfWidgets(Widgets()); }, this);
    connect(live_, &LiveSolve::Solved, this, &TForm1::LiveSolved);
    // A failed live solve leaves the results and lastRun_ as they are. It still emits
    // LiveSolveEnded, so that whoever waits for the answer is not left waiting.
    connect(live_, &LiveSolve::Failed, this, [this](const QString& message) {
        if (grafik_ != nullptr)
            grafik_->Live().ShowStatus(message);
        emit LiveSolveEnded();
    });

    // A command that ends without a box (a save, a change, a delete, an export) says so here.
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFont(FormFont());

    // The client area keeps the size it was drawn with; the menu bar comes on top and the
    // status bar beneath.
    setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height() +
                                      statusBar()->sizeHint().height());
    // Comes after setFixedSize because size() is passed on. The key "glavni" is the one closeEvent
    // stores the placement under.
    PlaceWindow(*this, "glavni", size(), QPoint(192, 107));
}

TForm1::~TForm1() = default;

void TForm1::BuildTaskGroup(QWidget* client) {
    GroupBox1 = Placed(new QGroupBox(QStringLiteral("Unos zadatka"), client), "GroupBox1", 16, 16,
                       233, 297);
    AddLabel(GroupBox1, "Label1", QStringLiteral("Funkcija cilja:"), 16, 24);
    Button1Maks =
        Placed(new QRadioButton(QStringLiteral("max"), GroupBox1), "Button1Maks", 104, 24, 41, 17);
    Button2Min =
        Placed(new QRadioButton(QStringLiteral("min"), GroupBox1), "Button2Min", 168, 24, 41, 17);
    // The two radio buttons share a parent, so Qt keeps them exclusive: checking one clears the
    // other. That is why the rest of the code reads the sense from Button1Maks alone, unchecked
    // meaning min.
    Button1Maks->setChecked(true);
    AddLabel(GroupBox1, "Label8", QStringLiteral("F="), 16, 40, 12);
    Edit1 = AddEdit(GroupBox1, "Edit1", 40, 40, 177);
    AddLabel(GroupBox1, "Label2", QStringLiteral("Ogranicenja: (maksimalno 4)"), 16, 72);
    Memo1 = AddMemo(GroupBox1, "Memo1", 16, 88, 201, 81);
    // Five lines or a long wrapped one overflow the memo; the bar shows that the first lines
    // are above, as after a refusal of a fifth constraint.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AddLabel(GroupBox1, "Label5", QStringLiteral("Pocetna tacka:"), 16, 184);
    AddLabel(GroupBox1, "Label3", QStringLiteral("X"), 16, 200);
    AddLabel(GroupBox1, "Label4", QStringLiteral("Y"), 137, 200);
    Edit3 = AddEdit(GroupBox1, "Edit3", 16, 216, 81);
    Edit4 = AddEdit(GroupBox1, "Edit4", 136, 216, 81);
    AddLabel(GroupBox1, "Label6", QStringLiteral("Tacnost:"), 16, 248);
    AddLabel(GroupBox1, "Label7", QStringLiteral("Konstanta:"), 136, 248);
    Edit5 = AddEdit(GroupBox1, "Edit5", 16, 264, 81);
    Edit6 = AddEdit(GroupBox1, "Edit6", 136, 264, 81);
}

void TForm1::BuildResultGroup(QWidget* client) {
    GroupBox2 = Placed(new QGroupBox(QStringLiteral("Rezultati izracunavanja"), client),
                       "GroupBox2", 264, 16, 233, 297);
    AddLabel(GroupBox2, "Label9", QStringLiteral("Rjesenje zadatka je:"), 16, 24);
    Edit2 = AddEdit(GroupBox2, "Edit2", 16, 40, 201);
    Edit2->setReadOnly(true);
    AddLabel(GroupBox2, "Label10", QStringLiteral("Izvrseno je ukupno: "), 16, 80);
    Edit7 = AddEdit(GroupBox2, "Edit7", 120, 72, 57);
    Edit7->setReadOnly(true);
    AddLabel(GroupBox2, "Label11", QStringLiteral("iteracija."), 184, 80);
    AddLabel(GroupBox2, "Label12", QStringLiteral("Prikaz postupka rjesavanja zadatka:"), 16, 112);
    Memo2 = AddMemo(GroupBox2, "Memo2", 16, 128, 201, 121);
    Memo2->setReadOnly(true);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Read-only, the log still takes the focus so the keyboard can scroll and copy it.
    Memo2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo2->setFocusPolicy(Qt::StrongFocus);
    // Needs the memo's final width and font, so it comes after the memo is made; the permanent
    // scroll bar is the one whose width is set aside there.
    FitRuleLine(*Memo2);
    // Made empty here; FormShow gives it its text and its size.
    Label13 = AddLabel(GroupBox2, "Label13", QString(), 16, 256);
    earlierResults_ =
        Placed(new QLabel(kEarlierResultsText, GroupBox2), "EarlierResults", 16, 256, 201, 34);
    earlierResults_->setWordWrap(true);
    earlierResults_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A child is shown along with its parent unless hidden explicitly. The label shares its corner
    // with Label13, so the two would otherwise overlap from the start.
    earlierResults_->hide();
}

// The menu may be a drop-down or the menu bar itself, as both are widgets that take actions. Each
// item made here also joins commands_, through which SetInputEnabled switches it off during a
// solve; an action added another way would stay enabled.
QAction* TForm1::AddItem(QWidget* menu, const char* name, const QString& caption,
                         void (TForm1::*command)()) {
    auto* item = new QAction(caption, menu);
    item->setObjectName(QString::fromLatin1(name));
    menu->addAction(item);
    commands_ << item;
    // The lambda drops the checked flag that triggered carries and sends the command through
    // RunCommand, so that an exception does not escape into Qt's event loop.
    connect(item, &QAction::triggered, this, [this, command] { RunCommand(command); });
    return item;
}

// Within the Zadatak menu the access letters N, P, F, O, S, R, B, J, K, V, D and Z are taken, and
// on the bar Z, I, G and O. A new item needs a free letter, or the key press becomes ambiguous.
void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto* zadatak = new QMenu(QStringLiteral("&Zadatak"), bar);
    zadatak->setObjectName(QStringLiteral("Zadatak"));
    zadatak->menuAction()->setObjectName(QStringLiteral("Zadatak"));
    zadatak->setFont(FormFont());
    bar->addMenu(zadatak);

    const auto separator = [zadatak](const char* name) {
        zadatak->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    AddItem(zadatak, "zadatakNovi", QStringLiteral("&Novi"), &TForm1::zadatakNoviClick);
    separator("N2");
    AddItem(zadatak, "zadatakPozovi", QStringLiteral("&Pozovi..."), &TForm1::zadatakPozoviClick);
    AddItem(zadatak, "zadatakOtvoriFolder", QStringLiteral("Otvori &folder..."),
            &TForm1::zadatakOtvoriFolderClick);
    AddItem(zadatak, "zadatakOtvoriFajl", QStringLiteral("&Otvori fajl zadatka..."),
            &TForm1::zadatakOtvoriFajlClick);
    separator("N3");
    AddItem(zadatak, "zadatakSnimi", QStringLiteral("&Snimi..."), &TForm1::zadatakSnimiClick);
    AddItem(zadatak, "zadatakPromijeni", QStringLiteral("P&romijeni..."),
            &TForm1::zadatakPromijeniClick);
    separator("N4");
    AddItem(zadatak, "zadatakObrisi", QStringLiteral("O&brisi..."), &TForm1::zadatakObrisiClick);
    separator("N5");
    AddItem(zadatak, "zadatakProvjeri", QStringLiteral("Provjeri mo&j rad..."),
            &TForm1::zadatakProvjeriClick);
    AddItem(zadatak, "zadatakVjezbaj", QStringLiteral("Vjezbaj &korak po korak..."),
            &TForm1::zadatakVjezbajClick);
    AddItem(zadatak, "zadatakVjezba", QStringLiteral("Zadaci za &vjezbu..."),
            &TForm1::zadatakVjezbaClick);
    AddItem(zadatak, "zadatakPregledaj", QStringLiteral("Pregle&daj radove..."),
            &TForm1::zadatakPregledajClick);
    separator("N1");
    AddItem(zadatak, "zadatakIzlaz", QStringLiteral("I&zlaz"), &TForm1::zadatakIzlazClick);
    // The last three items sit directly on the bar, so a click runs the command without opening a
    // menu.
    AddItem(bar, "Izracunaj", QStringLiteral("&Izracunaj"), &TForm1::IzracunajClick);
    AddItem(bar, "Grafik", QStringLiteral("&Grafik"), &TForm1::GrafikClick);
    AddItem(bar, "OProgramu", QStringLiteral("&O programu"), &TForm1::OProgramuClick);
}

// Makes one filter for each rule and attaches it to every field under that rule; the two start
// coordinates share one. The window is the filters' parent and so deletes them.
void TForm1::AttachKeyFilters() {
    auto attach = [this](const KeyRule& rule, const char* name,
                         std::initializer_list<QWidget*> fields) {
        auto* filter = new KeyFilter(rule, seam_, this);
        filter->setObjectName(QString::fromLatin1(name));
        for (QWidget* field : fields)
            filter->Attach(*field);
    };
    attach(kObjectiveKeys, "Edit1KeyPress", {Edit1});
    attach(kConstraintKeys, "Memo1KeyPress", {Memo1});
    attach(kStartPointKeys, "Edit3KeyPress", {Edit3, Edit4});
    attach(kAccuracyKeys, "Edit5KeyPress", {Edit5});
    attach(kConstantKeys, "Edit6KeyPress", {Edit6});
}

void TForm1::SetTabOrder() {
    QWidget* const order[] = {Edit1,       Memo1,      Edit3, Edit4, Edit5, Edit6,
                              Button1Maks, Button2Min, Edit2, Edit7, Memo2};
    // Links neighbours in pairs, so the 11 widgets need 10 calls; the test on i + 1 keeps order[i
    // + 1] inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Runs at each showing, not only the first; FormShow may be repeated because it sets the same text
// each time.
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void TForm1::FormShow() {
    Label13->setText(
        QStringLiteral("NAPOMENA: U gornjem prozoru su samo\nprve dvije i zadnja iteracija."));
    // The label was created without text, so its size has to be taken again for the two lines to
    // show.
    Label13->adjustSize();
}

// The menu commands.

void TForm1::SetDialogs(TForm2& form2, TForm3& form3, TForm4& form4) {
    // Only the addresses are kept: the caller owns the dialogs and must keep them alive while
    // commands can open them. Call this once, because a second call would connect the signals
    // again and each load or note would happen twice.
    form2_ = &form2;
    form3_ = &form3;
    form4_ = &form4;
    connect(form3_, &TForm3::LoadRequested, this, &TForm1::LoadTask);
    connect(form2_, &TForm2::Saved, this, [this](const QString& name) {
        Note(QStringLiteral("Zadatak %1 je snimljen.").arg(name));
    });
    connect(form3_, &TForm3::Changed, this, [this](const QString& name) {
        Note(QStringLiteral("Promjene zadatka %1 su snimljene.").arg(name));
    });
    connect(form3_, &TForm3::Deleted, this, [this](const QString& name) {
        Note(QStringLiteral("Zadatak %1 je obrisan.").arg(name));
    });
    // The folder of the last session, while it is still there.
    const QString remembered = QSettings().value(kFolderKey).toString();
    // Tested here although OpenFolder tests too, because OpenFolder would greet the user with an
    // error box for a folder that has since gone. The dialog pointers are already set, so both
    // dialogs receive the directory.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) {
        OpenFolder(remembered);
    }
}

// Catches what derives from std::exception and nothing else. Whatever the command changed before
// it threw stays changed.
void TForm1::RunCommand(void (TForm1::*command)()) {
    try {
        (this->*command)();
    } catch (const std::exception& error) {
        seam_.ShowError(MessageText(error.what()));
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The window outlives a running solve, whose record it is still to show.
    if (Solving()) {
        // Ignoring the event keeps the window open; Solving() turns false as soon as SolveFinished
        // takes the run.
        event->ignore();
        return;
    }
    // A practice session not finished and not saved goes with the program: ask first.
    if (practice_ != nullptr && practice_->isVisible() && !practice_->close()) {
        event->ignore();
        return;
    }
    // Reached only when neither check above refused, so a refused close stores no placement.
    RememberPlacement(*this, "glavni");
    QMainWindow::closeEvent(event);
}

// The fields are matched by position: objective, constraints, start X, start Y, accuracy,
// constant. Swapping two edits would still compile and would mix up their texts.
TaskFields TForm1::Fields() const {
    return {Edit1, Memo1, Edit3, Edit4, Edit5, Edit6};
}

// Positional as well, and wider than Fields(): it adds the result widgets, the max button and the
// two labels that share a place.
TaskWidgets TForm1::Widgets() const {
    return {Edit1, Edit2, Edit3, Edit4,       Edit5,   Edit6,
            Edit7, Memo1, Memo2, Button1Maks, Label13, earlierResults_};
}

void TForm1::SetInputEnabled(bool enabled) {
    // Must be read before anything is disabled, because Qt takes the focus away from a widget that
    // is disabled.
    if (!enabled)
        focusBeforeRun_ = focusWidget();
    // The actions are disabled one by one as well, since disabling the menu bar does not change
    // their own state.
    for (QAction* command : commands_)
        command->setEnabled(enabled);
    menuBar()->setEnabled(enabled);
    centralWidget()->setEnabled(enabled);
    // Focus returns only to a widget that still belongs to this window, and only after the central
    // widget is enabled again, as a disabled widget cannot take it.
    if (enabled && focusBeforeRun_ != nullptr && isAncestorOf(focusBeforeRun_))
        focusBeforeRun_->setFocus();
}

// Empties the task and its results but leaves the max or min choice as it was.
void TForm1::zadatakNoviClick() {
    Edit1->clear();
    Memo1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    Edit7->clear();
    Edit5->clear();
    Edit6->clear();
    Memo2->clear();
    MarkEarlierResults(Widgets(), false);
    ForgetLastRun();
}

void TForm1::zadatakIzlazClick() {
    QApplication::quit();
}

void TForm1::OProgramuClick() {
    if (form4_)
        seam_.Exec(*form4_);
}

void TForm1::SetSolver(SolveRun::Solver solver) {
    // The member is filled first and then passed on; the parameter has been moved from and must
    // not be used for the second call. Both kinds of solve thus use the same solver.
    solver_ = std::move(solver);
    live_->SetSolver(solver_);
}

void TForm1::IzracunajClick() {
    // This solve takes over from the live ones: their answers would be of older fields.
    live_->Drop();
    // Locked before the run is made, so the fields cannot change between reading the task and its
    // results coming back. SolveFinished unlocks them.
    SetInputEnabled(false);
    run_ = std::make_unique<SolveRun>(TaskOfWidgets(Widgets()), solver_, this);
    // Connected before Start, so that the end of even a very short solve is not missed.
    connect(run_.get(), &SolveRun::Finished, this, &TForm1::SolveFinished);
    run_->Start();
}

void TForm1::SolveFinished() {
    // Taking the run out of run_ makes Solving() false at once, while the local pointer keeps the
    // result alive until this method returns.
    const std::unique_ptr<SolveRun> run = std::move(run_);
    const Run& result = run->Result();
    // The window takes input again before the boxes come up, so that behind a box it
    // looks as it did when the solve ran on its own thread; the boxes are modal.
    SetInputEnabled(true);
    // Worked out before the results are applied, because its explanation goes along to ApplyRun;
    // an ending without one passes an empty string.
    EndingReport ending = ReportEnding(result);
    ApplyRun(result, Widgets(), seam_,
             ending.explanation.empty() ? std::string() : DetailedText(ending));
    if (run->Failure())
        seam_.ShowError(MessageText(*run->Failure()));
    // A refused solve leaves the previous results on screen, and so the previous run.
    if (!result.history.rows.empty()) {
        // The run is handed over, not copied. The reference result points into it and must not be
        // read after this line.
        lastRun_ = run->TakeResult();
        lastEnding_ = std::move(ending);
        // A hidden Grafik window is left alone; it gets the stored run through ShowRun when
        // GrafikClick opens it again.
        if (grafik_ != nullptr && grafik_->isVisible())
            grafik_->SetRun(*lastRun_, lastEnding_);
    }
    emit SolveEnded();
}

void TForm1::GrafikClick() {
    if (!lastRun_) {
        seam_.ShowInfo(QStringLiteral("Prvo izracunajte zadatak!"));
        return;
    }
    // The window is made once and then reused, so these connections are made once too.
    if (grafik_ == nullptr) {
        grafik_ = new GrafikWindow(seam_, this);
        connect(&grafik_->Study(), &StudyPanel::ConstantChosen, this, &TForm1::SolveWithConstant);
        LiveControls& live = grafik_->Live();
        connect(grafik_, &GrafikWindow::StartDragged, this, &TForm1::LiveStart);
        connect(&live, &LiveControls::ConstantSlid, this, &TForm1::LiveConstant);
        connect(&live, &LiveControls::AccuracySlid, this, &TForm1::LiveAccuracy);
        // The sliders follow the fields as they are typed.
        connect(Edit6, &QLineEdit::textChanged, &live, &LiveControls::FollowConstant);
        connect(Edit5, &QLineEdit::textChanged, &live, &LiveControls::FollowAccuracy);
        // textChanged reports only later edits, so the sliders are given the current texts here.
        live.FollowConstant(Edit6->text());
        live.FollowAccuracy(Edit5->text());
        // The name alone: a whole path does not fit the bar.
        connect(grafik_, &GrafikWindow::Exported, this, [this](const QString& file) {
            Note(QStringLiteral("Fajl %1 je snimljen.").arg(QFileInfo(file).fileName()));
        });
    }
    grafik_->ShowRun(*lastRun_, lastEnding_);
}

void TForm1::LiveStart(const QString& x, const QString& y) {
    if (Solving())
        return;
    // Both coordinates are set before the one request, so it is made for the new point and not for
    // a mixture of old and new.
    Edit3->setText(x);
    Edit4->setText(y);
    live_->Request();
}

void TForm1::LiveConstant(const QString& constant) {
    if (Solving())
        return;
    // Setting the text also fires textChanged, which carries the value back to FollowConstant once
    // Grafik exists. LiveAccuracy does the same through its own field.
    Edit6->setText(constant);
    live_->Request();
}

void TForm1::LiveAccuracy(const QString& accuracy) {
    if (Solving())
        return;
    Edit5->setText(accuracy);
    live_->Request();
}

bool TForm1::LiveBusy() const {
    return live_->Busy();
}

// Takes over the answer of a live solve if it still fits the fields. If it was requested with the
// constant 10 and the field now reads 100, the tasks differ and the answer is dropped without a
// signal.
void TForm1::LiveSolved(const Task& task, const Run& run) {
    // Fields typed into since the request are a task this run is not of; a solve of the
    // main window that started meanwhile has the last word.
    if (Solving() || TaskOfWidgets(Widgets()) != task)
        return;
    const QString said = ApplyRunQuietly(run, Widgets());
    // As in SolveFinished, a run without rows does not replace the stored one; its message still
    // reaches the status line below.
    if (!run.history.rows.empty()) {
        lastRun_ = run;
        lastEnding_ = ReportEnding(run);
        if (grafik_ != nullptr)
            grafik_->SetLiveRun(*lastRun_, lastEnding_);
    }
    if (grafik_ != nullptr)
        grafik_->Live().ShowStatus(said);
    emit LiveSolveEnded();
}

// Puts the chosen constant in the field first, because IzracunajClick reads the task from the
// fields.
void TForm1::SolveWithConstant(const QString& constant) {
    if (Solving())
        return;
    Edit6->setText(constant);
    // Chosen in Grafik, which stands over this window: the new result must be seen.
    raise();
    activateWindow();
    IzracunajClick();
}

void TForm1::zadatakProvjeriClick() {
    if (check_ == nullptr) {
        check_ = new CheckWindow(seam_, this);
        // The folder is set once, when the window is made; the task is passed anew at each
        // opening.
        check_->SetStoreFolder(CheckStore::DefaultFolder());
    }
    check_->Open(TaskOfWidgets(Widgets()));
}

// A new session on the task as it stands; one started before is replaced.
void TForm1::zadatakVjezbajClick() {
    if (practice_ == nullptr) {
        practice_ = new PracticeWindow(seam_, this);
    }
    practice_->Open(TaskOfWidgets(Widgets()));
}

void TForm1::ForgetLastRun() {
    // An answer still on its way could otherwise fill the emptied results again and bring lastRun_
    // back.
    live_->Drop();
    // Without a run GrafikClick only asks for a solve. lastEnding_ may keep its old value, as it
    // is read only together with lastRun_.
    lastRun_.reset();
    if (grafik_ != nullptr)
        grafik_->hide();
}

void TForm1::zadatakSnimiClick() {
    if (!form2_)
        return;
    StoredTask task = TaskOfFields(Fields());
    // The sense is added separately, because TaskFields holds just the six text fields.
    task.maximize = Button1Maks->isChecked();
    form2_->Prepare(task);
    seam_.Exec(*form2_);
}

// One dialog serves loading, changing and deleting, so the mode has to be set before it opens. A
// load comes back through LoadRequested, which SetDialogs connects to LoadTask.
void TForm1::OpenChooser(ChooserMode mode) {
    if (!form3_)
        return;
    form3_->Prepare(mode);
    seam_.Exec(*form3_);
}

void TForm1::zadatakPozoviClick() {
    OpenChooser(ChooserMode::Load);
}

void TForm1::zadatakPromijeniClick() {
    OpenChooser(ChooserMode::Change);
}

void TForm1::zadatakObrisiClick() {
    OpenChooser(ChooserMode::Delete);
}

// Not modal: a teacher may solve a task of the set while the next set is generated.
void TForm1::zadatakVjezbaClick() {
    if (!exercises_) {
        // Made and placed only at the first opening; later calls just bring the same window
        // forward, so it stays where the user moved it.
        exercises_ = new ExerciseDialog(seam_, this);
        // At its natural size where the screen has room, else scaled down to it.
        PlaceWindow(*exercises_, QStringLiteral("vjezbe"), exercises_->sizeHint());
    }
    exercises_->show();
    exercises_->raise();
    exercises_->activateWindow();
}

// Not modal: a teacher may open a task of the set while the class is graded.
void TForm1::zadatakPregledajClick() {
    if (!grade_) {
        grade_ = new GradeWindow(seam_, this);
        PlaceWindow(*grade_, QStringLiteral("pregled"), QSize(900, 520));
    }
    grade_->show();
    grade_->raise();
    grade_->activateWindow();
}

void TForm1::Note(const QString& text) {
    // The message goes after kNoteMs, 10000 ms or ten seconds, or sooner when another note
    // replaces it.
    statusBar()->showMessage(text, kNoteMs);
}

// Native separators are for display only, while folder_ keeps Qt's form: on Windows "C:/zadaci"
// shows as "C:\zadaci". With no folder open the title stands alone.
void TForm1::ShowTitle() {
    const QString title =
        QStringLiteral("Nelinearno programiranje, Gradijentna metoda sa ogranicenjima");
    setWindowTitle(folder_.isEmpty()
                       ? title
                       : title + QStringLiteral(" - ") + QDir::toNativeSeparators(folder_));
}

bool TForm1::OpenFolder(const QString& folder) {
    const QFileInfo info(folder);
    // Refused before anything changes, so the earlier folder, the title and the setting remain.
    if (!info.isDir()) {
        seam_.ShowError(QStringLiteral("Folder %1 ne postoji.").arg(folder));
        return false;
    }
    // Stored as an absolute path, so that it means the same folder at the next start, whatever the
    // current directory is then.
    folder_ = info.absoluteFilePath();
    const std::filesystem::path directory(folder_.toStdString());
    if (form2_) {
        form2_->SetDirectory(directory);
    }
    if (form3_) {
        form3_->SetDirectory(directory);
    }
    QSettings().setValue(kFolderKey, folder_);
    ShowTitle();
    return true;
}

void TForm1::zadatakOtvoriFolderClick() {
    const QString folder = seam_.ChooseFolder(this, QStringLiteral("Otvori folder sa zadacima"));
    // An empty answer counts as no choice and changes nothing.
    if (!folder.isEmpty()) {
        OpenFolder(folder);
    }
}

bool TForm1::OpenTaskFile(const QString& path) {
    const StorageResult read = ReadTaskFileAt(std::filesystem::path(path.toStdString()));
    // A file that cannot be read ends in a message, and the task and results on screen stay as
    // they were.
    if (!read.done) {
        seam_.ShowInfo(MessageText(read.Text()));
        return false;
    }
    LoadTask(read.task);
    return true;
}

void TForm1::zadatakOtvoriFajlClick() {
    const QString path = seam_.ChooseOpenFile(this, QStringLiteral("Otvori fajl zadatka"),
                                              QStringLiteral("Zadaci (zad*.txt)"));
    if (!path.isEmpty()) {
        OpenTaskFile(path);
    }
}

// Replaces the task and then empties the results, which belonged to the previous one. The chooser
// and OpenTaskFile both end here, so the two ways of loading leave the window in the same state.
void TForm1::LoadTask(const StoredTask& task) {
    ShowTaskInFields(Fields(), task);
    // A file that holds the sense sets max or min; an older file keeps the current choice.
    if (task.maximize) {
        (*task.maximize ? Button1Maks : Button2Min)->setChecked(true);
    }
    Memo2->clear();
    Edit2->clear();
    Edit7->clear();
    MarkEarlierResults(Widgets(), false);
    ForgetLastRun();
}

} // namespace gradijent

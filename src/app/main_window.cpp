#include "app/main_window.hpp"

#include "app/app_icon.hpp"
#include "app/key_filter.hpp"
#include "forms/form_parts.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace gradijent {

TForm1::TForm1(ModalSeam& seam, QWidget* parent)
    : QMainWindow(parent), seam_(seam),
      solver_([](MemoryWindow& window, const SolveOptions& options) {
          return gradijent::IzracunajClick(window, options);
      }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Nelinearno programiranje, Gradijentna metoda sa ogranicenjima"));
    setWindowIcon(QPixmap::fromImage(DrawAppIcon(32)));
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

    // The client area keeps the size it was drawn with; the menu bar comes on top.
    setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
    move(192, 107);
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
    Button1Maks->setChecked(true);
    AddLabel(GroupBox1, "Label8", QStringLiteral("F="), 16, 40, 12);
    Edit1 = AddEdit(GroupBox1, "Edit1", 40, 40, 177);
    AddLabel(GroupBox1, "Label2", QStringLiteral("Ogranicenja: (maksimalno 4)"), 16, 72);
    Memo1 = AddMemo(GroupBox1, "Memo1", 16, 88, 201, 81);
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
    Label13 = AddLabel(GroupBox2, "Label13", QString(), 16, 256);
}

QAction* TForm1::AddItem(QWidget* menu, const char* name, const QString& caption,
                         void (TForm1::*command)()) {
    auto* item = new QAction(caption, menu);
    item->setObjectName(QString::fromLatin1(name));
    menu->addAction(item);
    commands_ << item;
    connect(item, &QAction::triggered, this, [this, command] { RunCommand(command); });
    return item;
}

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
    separator("N3");
    AddItem(zadatak, "zadatakSnimi", QStringLiteral("&Snimi..."), &TForm1::zadatakSnimiClick);
    AddItem(zadatak, "zadatakPromijeni", QStringLiteral("P&romijeni..."),
            &TForm1::zadatakPromijeniClick);
    separator("N4");
    AddItem(zadatak, "zadatakObrisi", QStringLiteral("O&brisi..."), &TForm1::zadatakObrisiClick);
    separator("N1");
    AddItem(zadatak, "zadatakIzlaz", QStringLiteral("I&zlaz"), &TForm1::zadatakIzlazClick);
    AddItem(bar, "Izracunaj", QStringLiteral("&Izracunaj"), &TForm1::IzracunajClick);
    AddItem(bar, "Grafik", QStringLiteral("&Grafik"), &TForm1::GrafikClick);
    AddItem(bar, "OProgramu", QStringLiteral("&O programu"), &TForm1::OProgramuClick);
}

void TForm1::AttachKeyFilters() {
    auto attach = [this](const KeyRule& rule, const char* name,
                         std::initializer_list<QWidget*> fields) {
        auto* filter = new KeyFilter(rule, seam_, this);
        filter->setObjectName(QString::fromLatin1(name));
        for (QWidget* field : fields)
            filter->Attach(*field);
    };
    attach(kEdit1KeyPress, "Edit1KeyPress", {Edit1});
    attach(kMemo1KeyPress, "Memo1KeyPress", {Memo1});
    attach(kEdit3KeyPress, "Edit3KeyPress", {Edit3, Edit4});
    attach(kEdit5KeyPress, "Edit5KeyPress", {Edit5});
    attach(kEdit6KeyPress, "Edit6KeyPress", {Edit6});
}

void TForm1::SetTabOrder() {
    QWidget* const order[] = {Edit1,       Memo1,      Edit3, Edit4, Edit5, Edit6,
                              Button1Maks, Button2Min, Edit2, Edit7, Memo2};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void TForm1::FormShow() {
    Label13->setText(
        QStringLiteral("NAPOMENA: U gornjem prozoru su samo\nprve dvije i zadnja iteracija."));
    Label13->adjustSize();
}

} // namespace gradijent

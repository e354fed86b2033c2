#include "dialogs/chooser_dialog.hpp"

#include "forms/form_parts.hpp"
#include "forms/modal_seam.hpp"
#include "forms/task_fields.hpp"
#include "forms/text_bridge.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

namespace gradijent {

namespace {

// Each mode's caption is fitted from the button's own place.
const QRect kButton1Place(224, 16, 75, 25);

struct ModeTexts {
    const char* caption;
    const char* button;
};

ModeTexts TextsOf(ChooserMode mode) {
    switch (mode) {
    case ChooserMode::Load:
        return {"Ucitavanje snimljenih zadataka...", "Ucitaj"};
    case ChooserMode::Change:
        return {"Promjena snimljenih zadataka...", "Snimi promjene"};
    case ChooserMode::Delete:
        return {"Brisanje snimljenih zadataka...", "Obrisi"};
    }
    return {"", ""};
}

// The item's data under this role is "max" or "min": the sense its file holds.
constexpr int kSenseRole = Qt::UserRole + 1;

// Draws each name of the list with its sense beside it; the item's text stays the name,
// which is what the chooser reads back.
class SenseItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString sense = index.data(kSenseRole).toString();
        if (!sense.isEmpty())
            option->text += QStringLiteral("   ") + sense;
    }
};

// "max" or "min" as the named task's file holds it; empty for a file without it or one
// that cannot be read (its message comes when it is chosen).
QString StoredSense(const std::string& name, const std::filesystem::path& directory) {
    const StorageResult read = ReadTaskFile(name, directory);
    if (!read.done || !read.task.maximize)
        return QString();
    return QString::fromLatin1(*read.task.maximize ? kSenseMax : kSenseMin);
}

} // namespace

QString ChooserItemLabel(const QComboBox& list, int index) {
    const QString sense = list.itemData(index, kSenseRole).toString();
    return list.itemText(index) + (sense.isEmpty() ? QString() : QStringLiteral("   ") + sense);
}

TForm3::TForm3(ModalSeam& seam, QWidget* parent) : QDialog(parent), seam_(seam) {
    setObjectName(QStringLiteral("Form3"));
    SetUpDialogFrame(*this, QString(), 299, 131, 323, 326);

    AddLabel(this, "Label1", QStringLiteral("Odaberite zadatak:"), 16, 16);
    ComboBox1 = Placed(new QComboBox(this), "ComboBox1", 128, 16, 73, 21);
    ComboBox1->setEditable(true);
    // Typing picks no item: the name must come from the list, and the list only changes
    // through the index file.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setItemDelegate(new SenseItemDelegate(ComboBox1));
    AddLabel(this, "Label2", QStringLiteral("Funkcija cilja je:"), 16, 48);
    AddLabel(this, "Label3", QStringLiteral("F="), 16, 64, 12);
    Edit1 = AddEdit(this, "Edit1", 40, 64, 161);
    AddLabel(this, "Label9", QStringLiteral("Ogranicenja su:"), 16, 96);
    Memo1 = AddMemo(this, "Memo1", 16, 112, 185, 89);
    AddLabel(this, "Label4", QStringLiteral("Pocetna tacka je:"), 16, 208);
    AddLabel(this, "Label5", QStringLiteral("X="), 16, 224, 12);
    Edit2 = AddEdit(this, "Edit2", 40, 224, 57);
    AddLabel(this, "Label6", QStringLiteral("Y="), 120, 224, 12);
    Edit3 = AddEdit(this, "Edit3", 144, 224, 57);
    AddLabel(this, "Label7", QStringLiteral("Tacnost:"), 16, 248);
    Edit4 = AddEdit(this, "Edit4", 16, 264, 81);
    AddLabel(this, "Label8", QStringLiteral("Konstanta:"), 120, 248);
    Edit5 = AddEdit(this, "Edit5", 120, 264, 81);
    Button1 = Placed(new QPushButton(this), "Button1", kButton1Place.x(), kButton1Place.y(),
                     kButton1Place.width(), kButton1Place.height());
    BitBtn1 = Placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                     QStringLiteral("Zatvori"), this),
                     "BitBtn1", 224, 64, 75, 25);
    Button1->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);

    QWidget* const order[] = {ComboBox1, Edit1, Memo1,   Edit2,  Edit3,
                              Edit4,     Edit5, Button1, BitBtn1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm3::Choose);
    connect(ComboBox1, &QComboBox::activated, this, &TForm3::Choose);
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] {
        chosen_ = -1;
        ComboBox1Change();
    });
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm3::Prepare(ChooserMode mode) {
    FillTaskList();
    const ModeTexts texts = TextsOf(mode);
    setWindowTitle(QString::fromLatin1(texts.caption));
    ClearChooserFields();
    Button1->setText(QString::fromLatin1(texts.button));
    FitCaption(*Button1, kButton1Place);
    ComboBox1->setFocus();
}

void TForm3::FillTaskList() {
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->clearEditText();
    chosen_ = -1;
    const TaskList list = ReadTaskList(directory_);
    if (list.message != StorageMessage::None)
        seam_.ShowInfo(MessageText(StorageMessageText(list.message)));
    for (const std::string& name : list.names) {
        ComboBox1->addItem(ToQt(name));
        ComboBox1->setItemData(ComboBox1->count() - 1, StoredSense(name, directory_), kSenseRole);
    }
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setToolTip(QString());
    FitDropDownToItems(*ComboBox1);
}

void TForm3::ClearChooserFields() {
    chosenSense_.reset();
    Edit1->clear();
    Memo1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    Edit5->clear();
}

void TForm3::Choose(int index) {
    // The box is narrower than a long name: the whole name shows under the mouse.
    ComboBox1->setToolTip(index >= 0 && index < ComboBox1->count() ? ComboBox1->itemText(index)
                                                                   : QString());
    if (index == chosen_)
        return;
    chosen_ = index;
    ComboBox1Change();
}

std::string TForm3::ChosenName() const {
    return chosen_ >= 0 && chosen_ < ComboBox1->count() ? ToCore(ComboBox1->itemText(chosen_))
                                                        : std::string();
}

void TForm3::ComboBox1Change() {
    ClearChooserFields();
    const StorageResult chosen = LoadChosenTask(ChosenName(), directory_);
    if (chosen.message != StorageMessage::None) {
        seam_.ShowInfo(MessageText(chosen.Text()));
        return;
    }
    if (!chosen.done)
        return;
    ShowTaskInFields(Fields(), chosen.task);
    chosenSense_ = chosen.task.maximize;
}

TaskFields TForm3::Fields() const {
    return {Edit1, Memo1, Edit2, Edit3, Edit4, Edit5};
}

StoredTask TForm3::FieldsTask() const {
    StoredTask task = TaskOfFields(Fields());
    task.name = ChosenName();
    // The fields do not show the sense: the file's goes with the task, to the main window's
    // max/min on load and back into the file on a change.
    task.maximize = chosenSense_;
    return task;
}

void TForm3::Button1Click() {
    const QString mode = Button1->text();
    if (mode == QLatin1String("Obrisi"))
        DeleteMode();
    else if (mode == QLatin1String("Snimi promjene"))
        ChangeMode();
    else if (mode == QLatin1String("Ucitaj"))
        emit LoadRequested(FieldsTask());
}

void TForm3::DeleteMode() {
    const int item = chosen_;
    const std::string name = ChosenName();
    // A stored task is gone for good: a slip of the mouse must not take it.
    if (item >= 0 &&
        !seam_.Ask(QStringLiteral("Brisanje zadatka"),
                   QStringLiteral("Da li zelite obrisati zadatak %1?").arg(ToQt(name)), this))
        return;
    const auto removeItem = [this, item] {
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->removeItem(item);
        ComboBox1->setCurrentIndex(-1);
        chosen_ = -1;
    };
    // A write error of the index comes after the task file is gone.
    const StorageResult outcome = DeleteChosenTask(item >= 0, name, directory_);
    if (outcome.done)
        removeItem();
    if (outcome.IsWriteError())
        seam_.ShowError(MessageText(outcome.Text()));
    else if (outcome.message != StorageMessage::None)
        seam_.ShowInfo(MessageText(outcome.Text()));
    else if (outcome.done)
        ClearChooserFields();
    if (outcome.done)
        emit Deleted(ToQt(name));
}

void TForm3::ChangeMode() {
    const std::string name = ChosenName();
    const StorageResult result = ChangeChosenTask(name, FieldsTask(), directory_);
    if (result.IsWriteError())
        seam_.ShowError(MessageText(result.Text()));
    else if (result.message != StorageMessage::None)
        seam_.ShowInfo(MessageText(result.Text()));
    if (result.done)
        emit Changed(ToQt(name));
}

} // namespace gradijent

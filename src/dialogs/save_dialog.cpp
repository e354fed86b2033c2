/*
 * Builds the dialog that stores the main window's task under a typed name. Prepare fills the
 * fields and keeps the task's max or min in sense_, because no widget here shows it. Button1Click
 * reads the fields back, adds name and sense, and passes the task to SaveNewTask with directory_.
 * Prepare has to run before each opening, or the dialog shows and saves what the previous one left
 * behind.
 */
#include "dialogs/save_dialog.hpp"

#include "forms/form_parts.hpp"
#include "forms/modal_seam.hpp"
#include "forms/task_fields.hpp"
#include "forms/text_bridge.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace gradijent {

TForm2::TForm2(ModalSeam& seam, QWidget* parent) : QDialog(parent), seam_(seam) {
    setObjectName(QStringLiteral("Form2"));
    SetUpDialogFrame(*this, QStringLiteral("Snimanje zadataka..."), 294, 136, 323, 326);

    AddLabel(this, "Label1", QStringLiteral("Unesite broj zadatka:"), 16, 16);
    Edit1 = AddEdit(this, "Edit1", 128, 16, 73);
    AddLabel(this, "Label2", QStringLiteral("Funkcija cilja je:"), 16, 48);
    AddLabel(this, "Label3", QStringLiteral("F="), 16, 64, 12);
    Edit2 = AddEdit(this, "Edit2", 40, 64, 161);
    AddLabel(this, "Label4", QStringLiteral("Ogranicenja (maksimalno 4):"), 16, 96);
    Memo1 = AddMemo(this, "Memo1", 16, 112, 185, 89);
    AddLabel(this, "Label5", QStringLiteral("Pocetna tacka je:"), 16, 208);
    AddLabel(this, "Label6", QStringLiteral("X="), 16, 224, 12);
    Edit3 = AddEdit(this, "Edit3", 40, 224, 57);
    AddLabel(this, "Label7", QStringLiteral("Y="), 120, 224, 12);
    Edit4 = AddEdit(this, "Edit4", 144, 224, 57);
    AddLabel(this, "Label8", QStringLiteral("Tacnost:"), 16, 248);
    Edit5 = AddEdit(this, "Edit5", 16, 264, 81);
    AddLabel(this, "Label9", QStringLiteral("Konstanta:"), 120, 248);
    Edit6 = AddEdit(this, "Edit6", 120, 264, 81);
    Button1 =
        Placed(new QPushButton(QStringLiteral("Snimi zadatak"), this), "Button1", 224, 16, 75, 25);
    BitBtn1 = Placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                     QStringLiteral("Zatvori"), this),
                     "BitBtn1", 224, 64, 75, 25);
    // Needs the width SetUpDialogFrame has set, since FitCaption takes it as the limit: the client
    // area is 315 pixels wide and the button covers 224 to 298, which leaves 16 pixels on its
    // right.
    FitCaption(*Button1, Button1->geometry());
    // Enter in a field saves nothing; only a click or the button's own key does.
    Button1->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);

    // Each call links one neighbouring pair, so nine widgets take eight calls; a widget added to
    // the dialog needs its place in this list.
    QWidget* const order[] = {Edit1, Edit2, Memo1, Edit3, Edit4, Edit5, Edit6, Button1, BitBtn1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm2::Prepare(const StoredTask& mainWindowTask) {
    sense_ = mainWindowTask.maximize;
    Edit1->clear();
    // The braces go by position, so this order must match the one in Button1Click, or texts change
    // fields on saving.
    ShowTaskInFields({Edit2, Memo1, Edit3, Edit4, Edit5, Edit6}, mainWindowTask);
    Edit1->setFocus();
}

void TForm2::Button1Click() {
    // Taken from the fields, not from the prepared task, so edits made in this dialog are saved
    // too.
    StoredTask task = TaskOfFields({Edit2, Memo1, Edit3, Edit4, Edit5, Edit6});
    task.name = ToCore(Edit1->text());
    task.maximize = sense_;
    const StorageResult result = SaveNewTask(task, directory_);
    if (result.IsWriteError())
        seam_.ShowError(MessageText(result.Text()));
    else if (result.message != StorageMessage::None)
        seam_.ShowInfo(MessageText(result.Text()));
    // Tested apart from the message, so Saved goes out after a box as well; the dialog stays open
    // either way.
    if (result.done)
        emit Saved(ToQt(task.name));
}

} // namespace gradijent

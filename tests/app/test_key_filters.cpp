// The character filters of the task fields, typed through real key events.
#include "app_forms.hpp"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

namespace {

// The five messages below are built from this string when the program starts, so it has to stay
// declared ahead of them. Its line break splits each message into two lines.
const QString kHead = "Unijeli ste nedozvoljen karakter! Dozvoljeni\n";
const QString kObjective = kHead + " su samo sljedeci: 0..9; +; -; .; X; Y; ^; !";
const QString kConstraints = kHead + " su samo sljedeci: 0..9; +; -; .; X; Y; <; >; =; !";
const QString kStart = kHead + " su samo sljedeci: 0..9; +; -; .; !";
const QString kAccuracy = kHead + " su samo sljedeci: 0..9; .; !";
const QString kConstant = kHead + " su samo sljedeci: 0..9; +; -; !";

} // namespace

// The table-driven test sends characters one at a time as key events; the other tests cover the
// ways text gets into a field without being a plain typed character: pasting, shortcuts, setText
// and an input method.
class TestKeyFilters : public QObject {
    Q_OBJECT
  private slots:
    // A refused character costs one message and is left out, while the characters after it are
    // still taken. So each row lists as many messages as it has refused characters, in the order
    // of typing.
    void typing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed"); // "\b" is Backspace, "\r" is Enter
        QTest::addColumn<QString>("text");  // the field's text afterwards
        QTest::addColumn<QStringList>("messages");

        // Small and capital x and y are both taken and keep their case.
        QTest::newRow("objective takes its whole set") << "Edit1"
                                                       << "-x^2-y^2+4X+6Y-1.5"
                                                       << "-x^2-y^2+4X+6Y-1.5" << QStringList{};
        QTest::newRow("objective refuses a letter") << "Edit1"
                                                    << "2a"
                                                    << "2" << QStringList{kObjective};
        QTest::newRow("objective refuses a comma") << "Edit1"
                                                   << "3,5"
                                                   << "35" << QStringList{kObjective};
        QTest::newRow("objective refuses a blank") << "Edit1"
                                                   << "X Y"
                                                   << "XY" << QStringList{kObjective};
        // Both "<" and "=" are refused, each with a message of its own, hence the same text twice.
        QTest::newRow("objective refuses a relation") << "Edit1"
                                                      << "X<="
                                                      << "X" << QStringList{kObjective, kObjective};
        // The code 0xE8 is above 127, so typing() sends it through its last branch as a raw key
        // event.
        QTest::newRow("objective refuses a Latin-1 letter")
            << "Edit1" << QString(QChar(0xE8)) << "" << QStringList{kObjective};
        // Code 27 is below 128, so it goes through keyClicks like a letter; it adds nothing to the
        // text and still brings the message.
        QTest::newRow("objective refuses Escape")
            << "Edit1" << QString(QChar(27)) << "" << QStringList{kObjective};
        // Backspace arrives after "12" and removes the 2. It must bring no message although it is
        // not in the list of permitted characters.
        QTest::newRow("objective lets Backspace through") << "Edit1"
                                                          << "12\b"
                                                          << "1" << QStringList{};
        QTest::newRow("objective lets Enter through") << "Edit1"
                                                      << "1\r"
                                                      << "1" << QStringList{};

        // In the memo Enter starts a new line, so each "\r" typed comes back as "\n" in the text.
        // A relation is judged sign by sign, so "=>" passes as well as "<=".
        QTest::newRow("constraints take relations and Enter")
            << "Memo1"
            << "x+y<=4\rX-y>=.5\ry=>1"
            << "x+y<=4\nX-y>=.5\ny=>1" << QStringList{};
        QTest::newRow("constraints refuse the power sign") << "Memo1"
                                                           << "X^2"
                                                           << "X2" << QStringList{kConstraints};
        QTest::newRow("constraints refuse a comma") << "Memo1"
                                                    << "X,Y"
                                                    << "XY" << QStringList{kConstraints};
        QTest::newRow("constraints refuse a blank") << "Memo1"
                                                    << "X <"
                                                    << "X<" << QStringList{kConstraints};
        QTest::newRow("constraints let Backspace through") << "Memo1"
                                                           << "X<\b"
                                                           << "X" << QStringList{};

        QTest::newRow("start X takes a signed decimal") << "Edit3"
                                                        << "-1.5"
                                                        << "-1.5" << QStringList{};
        // Only the "e" is dropped and the digits around it close up, so the field ends with 15.
        QTest::newRow("start X refuses an exponent") << "Edit3"
                                                     << "1e5"
                                                     << "15" << QStringList{kStart};
        QTest::newRow("start X refuses a blank") << "Edit3"
                                                 << " "
                                                 << "" << QStringList{kStart};
        QTest::newRow("start Y has the message of start X") << "Edit4"
                                                            << "+2x"
                                                            << "+2" << QStringList{kStart};
        QTest::newRow("start Y refuses a comma") << "Edit4"
                                                 << "0,5"
                                                 << "05" << QStringList{kStart};
        // Enter comes between the digits and Backspace: were it to clear or select the text, the
        // field would end up empty and not with "1".
        QTest::newRow("start Y lets Enter and Backspace through") << "Edit4"
                                                                  << "12\r\b"
                                                                  << "1" << QStringList{};

        QTest::newRow("accuracy takes a point") << "Edit5"
                                                << ".001"
                                                << ".001" << QStringList{};
        QTest::newRow("accuracy refuses a minus") << "Edit5"
                                                  << "-1"
                                                  << "1" << QStringList{kAccuracy};
        QTest::newRow("accuracy refuses a plus") << "Edit5"
                                                 << "+1"
                                                 << "1" << QStringList{kAccuracy};
        QTest::newRow("accuracy refuses a blank") << "Edit5"
                                                  << "1 "
                                                  << "1" << QStringList{kAccuracy};

        // The filter looks at single characters and not at the form of the number, so "+10-" stays
        // as typed.
        QTest::newRow("constant takes signs") << "Edit6"
                                              << "+10-"
                                              << "+10-" << QStringList{};
        QTest::newRow("constant refuses a point") << "Edit6"
                                                  << "1.5"
                                                  << "15" << QStringList{kConstant};
        QTest::newRow("constant refuses a blank") << "Edit6"
                                                  << " 1"
                                                  << "1" << QStringList{kConstant};
        QTest::newRow("constant refuses a letter") << "Edit6"
                                                   << "K"
                                                   << "" << QStringList{kConstant};
        QTest::newRow("constant lets Backspace through") << "Edit6"
                                                         << "10\b"
                                                         << "1" << QStringList{};
    }

    void typing() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        // Each data row gets forms of its own, so the field starts empty and the message list
        // holds only what this row caused.
        AppForms app;
        app.form1.show();
        // The field is looked up as a plain QWidget because Memo1 is a text edit and the others
        // are line edits; the casts at the end tell them apart.
        QWidget* widget = app.form1.centralWidget()->findChild<QWidget*>(field);
        QVERIFY(widget);
        widget->setFocus();
        // Backspace and Enter have to go out as real keys, and the branch for codes of 128 and
        // above is needed because keyClicks takes ASCII only.
        for (QChar character : typed) {
            if (character == '\b')
                QTest::keyClick(widget, Qt::Key_Backspace);
            else if (character == '\r')
                QTest::keyClick(widget, Qt::Key_Return);
            else if (character.unicode() < 128)
                QTest::keyClicks(widget, QString(character));
            else // QTest types ASCII only; a key of a national layout sends its letter
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                                    Qt::NoModifier);
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            QCOMPARE(memo->toPlainText(), text);
        else
            QCOMPARE(qobject_cast<QLineEdit*>(widget)->text(), text);
        // Comparing the whole lists checks the number, the order and the wording of the messages
        // in one step.
        QCOMPARE(app.seam.infos, messages);
    }

    // Keys that move or paste are not typed characters: they pass every filter.
    void editingKeysPass() {
        AppForms app;
        app.form1.show();
        QLineEdit* accuracy = app.Edit("Edit5");
        accuracy->setFocus();
        // The pasted text has letters, a comma, a blank and a minus, each of which the accuracy
        // field refuses when typed, so it gets in whole only if pasting is left alone.
        QApplication::clipboard()->setText("abc, -1");
        QTest::keyClick(accuracy, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(accuracy->text(), QString("abc, -1"));
        // Home puts the cursor before the "a", so Delete takes that letter and leaves "bc, -1".
        QTest::keyClick(accuracy, Qt::Key_Home);
        QTest::keyClick(accuracy, Qt::Key_Delete);
        QCOMPARE(accuracy->text(), QString("bc, -1"));
        QTest::keyClick(accuracy, Qt::Key_Tab);
        QVERIFY(app.seam.infos.isEmpty());
        // A menu letter with Alt that lands in a field is no refused character.
        QLineEdit* constant = app.Edit("Edit6");
        constant->setFocus();
        // The event carries the text "g", which this field refuses when typed without Alt. The
        // modifier therefore has to count as well as the text.
        QTest::sendKeyEvent(QTest::Click, constant, Qt::Key_G, QString("g"), Qt::AltModifier);
        QVERIFY(app.seam.infos.isEmpty());
        QCOMPARE(constant->text(), QString());
        // Tab leaves the constraint memo instead of typing a tab into it.
        QPlainTextEdit* memo = app.Memo("Memo1");
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(memo->toPlainText(), QString());
        QVERIFY(app.seam.infos.isEmpty());
    }

    // Text that the program sets is not filtered.
    void programSetTextPasses() {
        AppForms app;
        // The point, the blank and the letters would each be refused from the keyboard; setText
        // sends no key event, so they stay.
        app.Edit("Edit6")->setText("1.5 abc");
        QCOMPARE(app.Edit("Edit6")->text(), QString("1.5 abc"));
        QVERIFY(app.seam.infos.isEmpty());
    }

    // A composed character (a dead key or an input method) is judged like a typed one.
    void composedCharactersAreFiltered() {
        AppForms app;
        app.form1.show();
        QLineEdit* objective = app.Edit("Edit1");
        objective->setFocus();
        QInputMethodEvent refused;
        // The commit string is the finished result of a composition and comes without a key press,
        // so a filter that watched key events alone would miss it.
        refused.setCommitString(QString(QChar(0x10D)));
        QApplication::sendEvent(objective, &refused);
        QInputMethodEvent permitted;
        permitted.setCommitString("X");
        // sendEvent handles the event before it returns, so the event can live on the stack. The
        // permitted X shows that the filter does not simply block all composed input.
        QApplication::sendEvent(objective, &permitted);
        QCOMPARE(objective->text(), QString("X"));
        QCOMPARE(app.seam.infos, QStringList{kObjective});
    }
};

QTEST_MAIN(TestKeyFilters)
#include "test_key_filters.moc"

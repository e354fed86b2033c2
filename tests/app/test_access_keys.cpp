// Every window's access keys are its own: no two controls that Alt reaches at the same
// time share a letter, and no two items of one menu do.
#include "app/check/check_window.hpp"
#include "app/exercises/exercise_dialog.hpp"
#include "app/grade/grade_window.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/practice/practice_window.hpp"
#include "app/procedure/procedure_window.hpp"
#include "solve_example.hpp"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QtTest>

#include <map>

namespace {

// The letter after a single '&' ("&&" is a plain ampersand), upper case; none for none.
QChar AccessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

// The captions Alt reaches in the window as it stands: its visible buttons, group boxes,
// labels with a buddy, tabs and the menu bar's titles.
QStringList Captions(QWidget& window) {
    QStringList captions;
    const auto shown = [&window](QWidget* widget) { return widget->isVisibleTo(&window); };
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (shown(button))
            captions << button->text();
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        if (shown(box))
            captions << box->title();
    for (QLabel* label : window.findChildren<QLabel*>())
        if (shown(label) && label->buddy() != nullptr)
            captions << label->text();
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        if (shown(tabs))
            for (int t = 0; t < tabs->count(); ++t)
                captions << tabs->tabText(t);
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        if (shown(bar))
            for (QAction* action : bar->actions())
                captions << action->text();
    return captions;
}

// The captions that share a key, as "S: &Snimi CSV..., &Stampaj PDF...".
QStringList Clashes(const QStringList& captions) {
    std::map<QChar, QStringList> byKey;
    for (const QString& caption : captions) {
        const QChar key = AccessKey(caption);
        if (!key.isNull())
            byKey[key] << caption;
    }
    QStringList clashes;
    for (const auto& [key, holders] : byKey)
        if (holders.size() > 1)
            clashes << QString(key) + ": " + holders.join(", ");
    return clashes;
}

// The window as it stands, then with each of its tabs in front, and each of its menus.
QStringList WindowClashes(QWidget& window) {
    QStringList clashes = Clashes(Captions(window));
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        const int was = tabs->currentIndex();
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            clashes << Clashes(Captions(window));
        }
        tabs->setCurrentIndex(was);
    }
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        QStringList items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                items << action->text();
        for (const QString& clash : Clashes(items))
            clashes << menu->title() + " - " + clash;
    }
    clashes.removeDuplicates();
    return clashes;
}

} // namespace

class TestAccessKeys : public QObject {
    Q_OBJECT
  private slots:
    // The test's own reading of a caption, on the cases it must tell apart.
    void readsTheKey_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("first letter") << "&Snimi CSV..."
                                      << "S";
        QTest::newRow("inside, lower case") << "Izracunaj &uticaj"
                                            << "U";
        QTest::newRow("none") << "Konstante K:"
                              << "";
        QTest::newRow("a plain ampersand first") << "A && &B"
                                                 << "B";
    }
    void readsTheKey() {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        const QChar read = AccessKey(caption);
        QCOMPARE(read.isNull() ? QString() : QString(read), key);
        QCOMPARE(Clashes({"&Snimi CSV...", "&Stampaj PDF..."}).size(), 1);
        QVERIFY(Clashes({"&Snimi CSV...", "Stam&paj PDF..."}).isEmpty());
    }

    void everyWindowHasItsOwnKeys() {
        AppForms app;
        app.form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.form1));
        TypeWorkedExample(app, "0.0001");
        QVERIFY(app.Solve());
        QStringList clashes;
        const auto look = [&clashes](const QString& name, QWidget& window) {
            for (const QString& clash : WindowClashes(window))
                clashes << name + ": " + clash;
        };
        look("glavni prozor", app.form1);
        look("snimanje", app.form2);
        look("izbor zadatka", app.form3);
        look("o programu", app.form4);

        app.Trigger("Grafik");
        auto* grafik = app.form1.findChild<gradijent::GrafikWindow*>();
        QVERIFY(grafik);
        look("Grafik", *grafik);
        grafik->CijeliPostupakClick();
        QVERIFY(grafik->Procedure());
        look("Cijeli postupak", *grafik->Procedure());

        app.Trigger("zadatakProvjeri");
        auto* check = app.form1.findChild<gradijent::CheckWindow*>();
        QVERIFY(check);
        look("Provjera", *check);

        app.Trigger("zadatakVjezbaj");
        auto* practice = app.form1.findChild<gradijent::PracticeWindow*>();
        QVERIFY(practice);
        look("Vjezbaj korak po korak", *practice);

        gradijent::ExerciseDialog exercises(app.seam);
        look("Zadaci za vjezbu", exercises);

        app.Trigger("zadatakPregledaj");
        auto* grade = app.form1.findChild<gradijent::GradeWindow*>();
        QVERIFY(grade);
        look("Pregledaj radove", *grade);

        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    }
};

QTEST_MAIN(TestAccessKeys)
#include "test_access_keys.moc"

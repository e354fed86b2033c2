// "Otvori folder..." and "Otvori fajl zadatka...": a set made by the command-line
// companion opened in the main window, its tasks loaded with their sense, solved as the
// companion solves them; the folder remembered across a restart and shown in the title.
#include "solve_example.hpp"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The companion's output of a run that must end well.
QByteArray RunCli(const QStringList& arguments) {
    QProcess cli;
    cli.start(QStringLiteral(GRADIJENT_CLI), arguments);
    if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(arguments.join(' ')), cli.readAllStandardError().data());
        return {};
    }
    return cli.readAllStandardOutput();
}

// The sense line a task file holds after "smjer", read from the file itself.
QString StoredSense(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].trimmed() == "smjer")
            return lines[i + 1].trimmed();
    return {};
}

// The chooser's load of a name in the open folder, as a user picks it from the list.
bool LoadChosen(AppForms& app, const QString& name) {
    app.seam.onExec = [&app, name](QDialog&) {
        auto* combo = app.form3.findChild<QComboBox*>("ComboBox1");
        const int index = combo->findText(name);
        if (index < 0)
            return int(QDialog::Rejected);
        combo->setCurrentIndex(index);
        app.form3.ComboBox1Change();
        app.form3.Button1Click();
        return int(QDialog::Accepted);
    };
    app.Trigger("zadatakPozovi");
    app.seam.onExec = nullptr;
    return app.seam.opened.size() == 1 && app.Edit("Edit1")->text().size() > 0;
}

} // namespace

class TestTaskFolder : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir root_;
    QString set_;

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        QVERIFY(root_.isValid());
        set_ = root_.filePath("vjezba");
        QVERIFY(!RunCli({"exercises", "--count", "10", "--seed", "2026", "--out", set_}).isNull());
        QVERIFY(QFileInfo::exists(QDir(set_).filePath("zadv03.txt")));
    }
    void cleanupTestCase() { QSettings().clear(); }

    // The folder chosen in the folder dialog: its tasks in the chooser, v03 loaded with
    // its stored sense over the opposite one, and the solve equal to the companion's.
    void openedFolderSolvesAsTheCompanion() {
        const QString sense = StoredSense(QDir(set_).filePath("zadv03.txt"));
        QVERIFY2(sense == "max" || sense == "min", qPrintable(sense));
        AppForms app;
        app.ChooseMaximize(sense != "max");
        app.seam.folderAnswer = set_;
        app.Trigger("zadatakOtvoriFolder");
        QCOMPARE(app.seam.folderCaptions.size(), 1);
        QVERIFY(app.form1.windowTitle().endsWith(QDir::toNativeSeparators(set_)));
        QVERIFY(LoadChosen(app, "v03"));
        QVERIFY(app.seam.infos.isEmpty());
        QCOMPARE(app.Find<QRadioButton>(app.form1, "Button1Maks")->isChecked(), sense == "max");
        QVERIFY(app.Solve());

        const QJsonObject cli =
            QJsonDocument::fromJson(RunCli({"solve", "--dir", set_, "--task", "v03", "--json"}))
                .object();
        QVERIFY(!cli.isEmpty());
        const QByteArray log = RunCli({"solve", "--dir", set_, "--task", "v03"});
        QVERIFY(!log.isEmpty());
        // The log in the window is the companion's, line for line, as far as the window
        // shows it (the first two iterations and the last).
        const QStringList window = LogLines(app);
        const QString printed = QString::fromLatin1(log);
        QVERIFY(window.size() > 5);
        for (const QString& line : window)
            QVERIFY2(printed.contains(line), qPrintable(line));
        QCOMPARE(app.Edit("Edit7")->text().trimmed(), cli.value("iterations").toString());
        QCOMPARE(app.Edit("Edit2")->text().trimmed(), cli.value("solution").toString());
    }

    // The folder is the one the next start uses; a folder that is gone is not.
    void folderRememberedAcrossRestarts() {
        {
            AppForms app;
            QVERIFY(app.form1.OpenFolder(set_));
        }
        {
            AppForms app;
            QCOMPARE(app.form1.Folder(), QFileInfo(set_).absoluteFilePath());
            QVERIFY(app.form1.windowTitle().contains(QDir::toNativeSeparators(set_)));
        }
        QSettings().setValue("zadaci/folder", root_.filePath("nema"));
        AppForms app;
        QVERIFY(app.form1.Folder().isEmpty());
        QVERIFY(!app.form1.windowTitle().contains(" - "));
    }

    // One task file opened by itself: fields and sense; a file that is no task says so.
    void singleTaskFile() {
        const QString path = QDir(set_).filePath("zadv03.txt");
        const QString sense = StoredSense(path);
        AppForms app;
        app.ChooseMaximize(sense != "max");
        app.seam.openAnswer = path;
        app.Trigger("zadatakOtvoriFajl");
        QCOMPARE(app.seam.openFilters, QStringList{"Zadaci (zad*.txt)"});
        QVERIFY(app.seam.infos.isEmpty());
        QCOMPARE(app.Find<QRadioButton>(app.form1, "Button1Maks")->isChecked(), sense == "max");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList lines;
        for (const QString& line : QString::fromLatin1(file.readAll()).split('\n'))
            lines << line.trimmed();
        const qsizetype objective = lines.indexOf("fccilja");
        QVERIFY(objective >= 0);
        QCOMPARE(app.Edit("Edit1")->text(), lines[objective + 1]);

        const QString broken = root_.filePath("zadlos.txt");
        QFile bad(broken);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("nije zadatak\n");
        bad.close();
        app.seam.openAnswer = broken;
        app.Trigger("zadatakOtvoriFajl");
        QCOMPARE(app.seam.infos.size(), 1);
        QCOMPARE(app.Edit("Edit1")->text(), lines[objective + 1]);
    }
};

QTEST_MAIN(TestTaskFolder)
#include "test_task_folder.moc"

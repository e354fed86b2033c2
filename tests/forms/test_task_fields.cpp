// A form's task fields: the memo's lines as typed, the memo rewritten line by line as a
// solve's record is replayed, and a task shown in and read from any form's fields.
#include "forms/task_fields.hpp"
#include "storage/task_file.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

QStringList Shown(const Lines& lines) {
    QStringList shown;
    for (const std::string& line : lines)
        shown << QString::fromStdString(line);
    return shown;
}

Lines Cut(const QString& text) {
    QPlainTextEdit memo;
    memo.setPlainText(text);
    return gradijent::LinesOfMemo(memo);
}

} // namespace

class TestTaskFields : public QObject {
    Q_OBJECT
  private slots:
    void linesOfText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty memo has no lines") << "" << QStringList{};
        QTest::newRow("one line without a break") << "X+Y<=3" << QStringList{"X+Y<=3"};
        QTest::newRow("a final break adds no line") << "X+Y<=3\n" << QStringList{"X+Y<=3"};
        QTest::newRow("one empty line") << "\n" << QStringList{""};
        QTest::newRow("empty lines inside and at the end") << "a\n\nb\n\n"
                                                           << QStringList{"a", "", "b", ""};
        QTest::newRow("blanks are a line of their own") << "   " << QStringList{"   "};
        QTest::newRow("a pasted CR LF is one break") << "a\r\nb" << QStringList{"a", "b"};
    }
    void linesOfText() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const Lines cut = Cut(text);
        QCOMPARE(Shown(cut), lines);
        // Shown again, the lines read back the same.
        QCOMPARE(Shown(Cut(gradijent::MemoTextOfLines(cut))), lines);
    }

    void rewriteLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("after");
        QTest::newRow("first of two") << "a\nb" << QStringList{"XYZ", "b"} << "XYZ\nb";
        QTest::newRow("last keeps the final break") << "a\nb\n" << QStringList{"a", ""} << "a\n\n";
        QTest::newRow("empty line filled") << "\nb" << QStringList{"B", "b"} << "B\nb";
        QTest::newRow("beyond the last line changes nothing") << "a\n"
                                                              << QStringList{"a", "q"} << "a\n";
        QTest::newRow("fewer lines leave the rest") << "a\nb" << QStringList{"c"} << "c\nb";
    }
    void rewriteLine() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QFETCH(QString, after);
        QPlainTextEdit memo;
        memo.setPlainText(text);
        Lines wanted;
        for (const QString& line : lines)
            wanted.push_back(line.toStdString());
        gradijent::RewriteMemoLines(memo, wanted);
        QCOMPARE(memo.toPlainText(), after);
    }

    // The trimming and compaction of a solve: every line rewritten, some longer, some
    // shorter, in one pass.
    void rewritesEveryLine() {
        QPlainTextEdit memo;
        memo.setPlainText("  x+y<=4 \n\n   \nx>=1\n");
        gradijent::RewriteMemoLines(memo, {"X+Y<=4", "X>=1", "", ""});
        QCOMPARE(memo.toPlainText(), QString("X+Y<=4\nX>=1\n\n\n"));
        // One edit block: one undo takes the whole rewrite back.
        memo.undo();
        QCOMPARE(memo.toPlainText(), QString("  x+y<=4 \n\n   \nx>=1\n"));
    }

    // A line break typed with Shift+Enter stays in its paragraph but still ends a line.
    void lineSeparatorEndsALine() {
        QPlainTextEdit memo;
        memo.setPlainText("a");
        memo.moveCursor(QTextCursor::End);
        memo.insertPlainText(QString(QChar::LineSeparator) + "b");
        QCOMPARE(gradijent::LinesOfMemo(memo), (Lines{"a", "b"}));
        gradijent::RewriteMemoLines(memo, {"a", "c"});
        QCOMPARE(memo.toPlainText(), QString("a\nc"));
    }

    // One pair of functions for every form: what is shown reads back unchanged.
    void taskShownAndReadBack() {
        QLineEdit objective, x, y, accuracy, constant;
        QPlainTextEdit constraints;
        const gradijent::TaskFields fields{&objective, &constraints, &x, &y, &accuracy, &constant};
        gradijent::StoredTask task;
        task.name = "7";
        task.task = {"-X^2-Y^2+4X+6Y", {"X+Y<=3", "", "X>=0"}, "0", "0", "0.001", "10", true};
        gradijent::ShowTaskInFields(fields, task);
        QCOMPARE(constraints.toPlainText(), QString("X+Y<=3\n\nX>=0\n"));
        QCOMPARE(accuracy.text(), QString("0.001"));
        const gradijent::StoredTask read = gradijent::TaskOfFields(fields);
        QCOMPARE(read.name, std::string());
        QCOMPARE(read.task.objective, task.task.objective);
        QCOMPARE(read.task.constraints, task.task.constraints);
        QCOMPARE(read.task.x0, task.task.x0);
        QCOMPARE(read.task.y0, task.task.y0);
        QCOMPARE(read.task.accuracy, task.task.accuracy);
        QCOMPARE(read.task.constant, task.task.constant);
    }
};

QTEST_MAIN(TestTaskFields)
#include "test_task_fields.moc"

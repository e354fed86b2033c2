// The real boxes of the seam: the box that ends a solve keeps its text and caption and
// shows the explanation beneath it, readable without opening anything.
#include "forms/modal_seam.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

struct SeenBox {
    QString caption;
    QString text;
    QString informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString details;
    QString detailsButton;
    QString detailsButtonOpen;
};

QAbstractButton* DetailsButton(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::ActionRole)
            return button;
    }
    return nullptr;
}

// Looks at the box once it is up, opens its details, and closes it with OK.
void InspectNextBox(SeenBox& seen) {
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) { // not up yet: look again
            InspectNextBox(seen);
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.informative = box->informativeText();
        seen.icon = box->icon();
        seen.details = box->detailedText();
        if (QAbstractButton* button = DetailsButton(*box)) {
            seen.detailsButton = button->text();
            button->click();
            seen.detailsButtonOpen = button->text();
        }
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

class TestModalSeam : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QApplication::installTranslator(&texts_); }

    void endingBoxHoldsTheExplanation_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::newRow("information box")
            << false << "Information" << static_cast<int>(QMessageBox::Information);
        // A fault that ends a run is explained, so it is no crash: a warning, not the red icon.
        QTest::newRow("fault box") << true << "Gradijent" << static_cast<int>(QMessageBox::Warning);
    }
    void endingBoxHoldsTheExplanation() {
        QFETCH(bool, error);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        gradijent::QtModalSeam seam;
        SeenBox seen;
        InspectNextBox(seen);
        seam.ShowEndingBox(error,
                           "Sa ovim parametrima zadatak DIVERGIRA jer\nprirastaj fc-ije RASTE!",
                           "Promjena funkcije je porasla.\nTacan optimum: (X,Y)=1.00000 ; 2.00000");
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.text,
                 QString("Sa ovim parametrima zadatak DIVERGIRA jer\nprirastaj fc-ije RASTE!"));
        QCOMPARE(seen.informative,
                 QString("Promjena funkcije je porasla.\nTacan optimum: (X,Y)=1.00000 ; 2.00000"));
        QCOMPARE(static_cast<int>(seen.icon), icon);
        // Nothing is folded away behind a button.
        QVERIFY(seen.details.isEmpty());
        QVERIFY(seen.detailsButton.isEmpty());
    }

    void plainBoxesHaveNoDetails() {
        gradijent::QtModalSeam seam;
        SeenBox seen;
        InspectNextBox(seen);
        seam.ShowInfo("Prvo izracunajte zadatak!");
        QCOMPARE(seen.text, QString("Prvo izracunajte zadatak!"));
        QVERIFY(seen.details.isEmpty());
        QVERIFY(seen.informative.isEmpty());
        QVERIFY(seen.detailsButton.isEmpty());
    }

  private:
    gradijent::BoxTextTranslator texts_;
};

QTEST_MAIN(TestModalSeam)
#include "test_modal_seam.moc"

#pragma once

#include "app_forms.hpp"

#include <QStringList>

// The worked example of the log: X^2+2Y^2 with "min", X+Y<=10, start (2, 1),
// accuracy 10, penalty constant 1; it ends in iteration 1. Typed in lower case, with
// blanks and an empty line, so that the intake has something to do.
inline void TypeWorkedExample(AppForms& app, const QString& accuracy = "10") {
    app.TypeTask("x^2+2y^2 ", {"", "  x+y<=10"}, "2", " 1", accuracy.toStdString(), "1");
    app.ChooseMaximize(false);
}

inline const QString kRule = "---------------------------------------------------------";

inline QStringList WorkedExampleLog() {
    return {kRule,
            "Iteracija 0:",
            "Pocetna tacka je:",
            "X0=2 ; Y0=1",
            "F(X0,Y0)=6.00000",
            "Vrijednost parc. izvoda (gradijenata):",
            "dx=4.00000 ; dy=4.00000",
            "Optimalni pomjeraj h je:",
            "Iz: dF/dh=0 --->>> h=-0.33333",
            kRule,
            "Iteracija 1",
            "Nove tacke su:",
            "X1=0.66667 ; Y1=-0.33333",
            "Nova vrijednost funkcije je:",
            "F(X1,Y1)=0.66667",
            "Ispunjen je uslov za kraj algoritma:",
            "| F(X1,Y1)-F(X0,Y0) |=5.33333<=10",
            "Rjesenje je:",
            "X=0.66667 ; Y=-0.33333",
            "Kraj algoritma !",
            kRule};
}

inline QStringList LogLines(AppForms& app) {
    return app.Memo("Memo2")->toPlainText().split('\n');
}

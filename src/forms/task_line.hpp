#pragma once

#include "solver/task.hpp"

#include <QString>

namespace gradijent {

// The task on one line above a window that works on it: "min X^2+2Y^2 ; X+Y<=10 ; X0=2 ;
// Y0=1 ; tacnost 0.0001 ; K=1" (empty constraint lines left out).
inline QString TaskLine(const Task& task) {
    QString line = (task.maximize ? QStringLiteral("max ") : QStringLiteral("min ")) +
                   QString::fromStdString(task.objective);
    for (const std::string& constraint : task.constraints) {
        if (!constraint.empty()) {
            line += QStringLiteral(" ; ") + QString::fromStdString(constraint);
        }
    }
    return line + QStringLiteral(" ; X0=%1 ; Y0=%2 ; tacnost %3 ; K=%4")
                      .arg(QString::fromStdString(task.x0), QString::fromStdString(task.y0),
                           QString::fromStdString(task.accuracy),
                           QString::fromStdString(task.constant));
}

} // namespace gradijent

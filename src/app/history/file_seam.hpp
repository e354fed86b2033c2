#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace gradijent {

// The save dialog and the error box behind the window's buttons; the tests put answers
// of their own here, so no test waits for a person.
struct FileSeam {
    // The file name the user chose, or "" when the dialog was cancelled.
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggested,
                          const QString& filter)>
        chooseSaveFile;
    std::function<void(QWidget* parent, const QString& message)> showError;
};

// The real save dialog and error box.
FileSeam QtFileSeam();

} // namespace gradijent

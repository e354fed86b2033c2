// Writes the application icon as PNG files for the desktop's icon theme, so the
// installed icon is the same drawing that the program shows.
#include "app/app_icon.hpp"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("gradijent-%1.png").arg(size);
        if (!gradijent::DrawAppIcon(size).save(out.filePath(name), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
    }
    return 0;
}

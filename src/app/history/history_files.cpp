/*
 * Produces the bytes of the CSV and PNG exports in memory and writes them to disk in one step, so
 * that the window can treat both exports alike.
 */
#include "app/history/history_files.hpp"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <sstream>

namespace gradijent {

QByteArray HistoryCsvBytes(const IterationHistory& history) {
    std::ostringstream out;
    WriteHistoryCsv(history, out);
    const std::string text = out.str();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString WithSuffix(const QString& fileName, const QString& suffix) {
    // "slika" with suffix "png" becomes "slika.png", while "slika.bmp" stays as it is.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) {
        return fileName;
    }
    return fileName + "." + suffix;
}

bool WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        // After cancelWriting, commit discards the temporary file instead of renaming it over the
        // target.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace gradijent

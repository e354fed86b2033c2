/*
 * Saves bytes through QSaveFile; the text overload copies its view into a QByteArray and calls the
 * other.
 */
#include "app/whole_file.hpp"

#include <QSaveFile>

namespace gradijent {

bool WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        // Once writing is cancelled, commit discards the temporary file and returns false.
        file.commit();
        return false;
    }
    return file.commit();
}

bool WriteWholeFile(const QString& fileName, std::string_view bytes) {
    return WriteWholeFile(fileName, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace gradijent

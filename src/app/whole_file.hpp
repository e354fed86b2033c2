#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace gradijent {

// Writes the bytes as the file's whole content, or leaves the file as it was: the bytes go
// to a temporary file beside it that replaces it only once all of them are written.
bool WriteWholeFile(const QString& fileName, const QByteArray& bytes);
bool WriteWholeFile(const QString& fileName, std::string_view bytes);

} // namespace gradijent

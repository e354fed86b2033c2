#pragma once

#include "solver/iteration_history.hpp"

#include <QByteArray>
#include <QString>

class QImage;

namespace gradijent {

// The table as the CSV export writes it.
QByteArray HistoryCsvBytes(const IterationHistory& history);

// The image as a PNG file's contents.
QByteArray PngBytes(const QImage& image);

// The name with ".suffix" added when it has no suffix of its own.
QString WithSuffix(const QString& fileName, const QString& suffix);

// Writes the whole file or, on any failure, leaves whatever was there before.
bool WriteWholeFile(const QString& fileName, const QByteArray& bytes);

} // namespace gradijent

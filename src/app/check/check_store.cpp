#include "app/check/check_store.hpp"
#include "app/whole_file.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sstream>

namespace gradijent {

namespace {

// A kept table is a few rows of numbers; anything larger is not one.
constexpr qint64 kLargestKeptTable = 1024 * 1024;

// The task's whole text, one field a line; the constraints counted first, so that two
// different tasks cannot give the same text.
QByteArray TaskText(const Task& task) {
    std::string text = task.objective + '\n' + std::to_string(task.constraints.size()) + '\n';
    for (const std::string& constraint : task.constraints)
        text += constraint + '\n';
    text += task.x0 + '\n' + task.y0 + '\n' + task.accuracy + '\n' + task.constant + '\n' +
            (task.maximize ? "max" : "min") + '\n';
    return QByteArray::fromStdString(text);
}

} // namespace

QString CheckStore::DefaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("provjere"));
}

QString CheckStore::FileOf(const Task& task) const {
    const QByteArray digest =
        QCryptographicHash::hash(TaskText(task), QCryptographicHash::Sha256).toHex();
    return QDir(folder_).filePath(QString::fromLatin1(digest) + QStringLiteral(".csv"));
}

std::optional<WorkingSheet> CheckStore::Load(const Task& task) const {
    QFile file(FileOf(task));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestKeptTable)
        return std::nullopt;
    SheetReading reading = ReadWorkingSheet(file.readAll().toStdString());
    if (reading.error)
        return std::nullopt;
    return std::move(reading.sheet);
}

bool CheckStore::Save(const Task& task, const WorkingSheet& sheet) const {
    const QString path = FileOf(task);
    if (sheet.rows.empty())
        return !QFile::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(folder_))
        return false;
    std::ostringstream text;
    WriteWorkingSheet(sheet, text);
    return WriteWholeFile(path, text.str());
}

} // namespace gradijent

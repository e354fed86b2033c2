// Writes the application icon for every desktop from the same drawing that the
// program shows: PNG files for the Linux icon theme, gradijent.ico for the
// Windows executable's resource and gradijent.icns for the macOS bundle.
#include "app/app_icon.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <map>

namespace {

QByteArray PngBytes(int size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    gradijent::DrawAppIcon(size).save(&buffer, "PNG");
    return bytes;
}

void AppendLittle(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
}

void AppendBig(QByteArray& out, quint32 value) {
    for (int i = 3; i >= 0; --i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
}

// An ICO file whose images are PNG streams (Windows Vista and later read them).
QByteArray IcoFile(const std::map<int, QByteArray>& pngs) {
    QByteArray out;
    AppendLittle(out, 0, 2); // reserved
    AppendLittle(out, 1, 2); // icon
    AppendLittle(out, static_cast<quint32>(pngs.size()), 2);
    quint32 offset = 6 + 16 * static_cast<quint32>(pngs.size());
    for (const auto& [size, png] : pngs) {
        out.append(static_cast<char>(size >= 256 ? 0 : size)); // 0 means 256
        out.append(static_cast<char>(size >= 256 ? 0 : size));
        AppendLittle(out, 0, 2);  // no palette, reserved
        AppendLittle(out, 1, 2);  // planes
        AppendLittle(out, 32, 2); // bits per pixel
        AppendLittle(out, static_cast<quint32>(png.size()), 4);
        AppendLittle(out, offset, 4);
        offset += static_cast<quint32>(png.size());
    }
    for (const auto& entry : pngs) {
        out.append(entry.second);
    }
    return out;
}

// An ICNS file with PNG elements of the types macOS looks up by size.
QByteArray IcnsFile(const std::map<int, QByteArray>& pngs) {
    const std::map<int, const char*> types = {
        {16, "icp4"}, {32, "icp5"}, {64, "icp6"}, {128, "ic07"}, {256, "ic08"}};
    QByteArray body;
    for (const auto& [size, type] : types) {
        const QByteArray& png = pngs.at(size);
        body.append(type, 4);
        AppendBig(body, static_cast<quint32>(png.size() + 8));
        body.append(png);
    }
    QByteArray out("icns", 4);
    AppendBig(out, static_cast<quint32>(body.size() + 8));
    return out + body;
}

bool Write(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    std::map<int, QByteArray> pngs;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        pngs[size] = PngBytes(size);
        if (pngs[size].isEmpty() ||
            !Write(out, QStringLiteral("gradijent-%1.png").arg(size), pngs[size])) {
            return 1;
        }
    }
    return Write(out, QStringLiteral("gradijent.ico"), IcoFile(pngs)) &&
                   Write(out, QStringLiteral("gradijent.icns"), IcnsFile(pngs))
               ? 0
               : 1;
}

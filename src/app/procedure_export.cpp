#include "app/procedure_export.hpp"

#include "forms/text_bridge.hpp"
#include "solver/solution_log.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace gradijent {

namespace {

// Lays lines of a fixed-width font down the pages. QTextDocument would do it too,
// but a thousand iterations make some three hundred pages, and its layout of them
// takes several times longer than drawing the lines one by one.
class Pager {
  public:
    explicit Pager(QPdfWriter& writer) : writer_(writer), painter_(&writer) {
        text_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        text_.setPointSizeF(8.5);
        bold_ = text_;
        bold_.setBold(true);
        const QFontMetricsF metrics(text_, &writer_);
        ascent_ = metrics.ascent();
        lineHeight_ = metrics.lineSpacing();
        columns_ = std::max(20, static_cast<int>(writer_.width() / metrics.horizontalAdvance('0')));
        painter_.setFont(text_);
    }

    int Columns() const { return columns_; }

    // One line, cut into pieces of the page's width: the line texts are single
    // words of any length.
    void Line(const QString& line, bool bold = false) {
        painter_.setFont(bold ? bold_ : text_);
        qsizetype from = 0;
        do {
            Room(lineHeight_);
            painter_.drawText(QPointF(0, y_ + ascent_), line.mid(from, columns_));
            y_ += lineHeight_;
            from += columns_;
        } while (from < line.size());
    }

    void Image(const QImage& image) {
        const double width = writer_.width() * 0.7;
        const double height = width * image.height() / std::max(1, image.width());
        Room(height);
        painter_.drawImage(QRectF(0, y_, width, height), image);
        y_ += height + lineHeight_;
    }

    // A new page unless `height` still fits on this one; true when one was begun.
    bool Room(double height) {
        if (y_ > 0 && y_ + height > writer_.height()) {
            writer_.newPage();
            y_ = 0;
            return true;
        }
        return false;
    }

    double LineHeight() const { return lineHeight_; }

  private:
    QPdfWriter& writer_;
    QPainter painter_;
    QFont text_;
    QFont bold_;
    double ascent_ = 0;
    double lineHeight_ = 0;
    int columns_ = 80;
    double y_ = 0;
};

// The table in columns as wide as their widest cell; the header again on every page.
void WriteTable(Pager& pager, const TextTable& table) {
    if (table.empty()) {
        return;
    }
    std::vector<std::size_t> widths;
    for (const auto& row : table) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    const auto format = [&](const std::vector<std::string>& row) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) {
                line.append(widths[c] - row[c].size() + 1, ' ');
            }
        }
        return ToQt(line);
    };
    const QString header = format(table.front());
    pager.Line(header, true);
    for (std::size_t r = 1; r < table.size(); ++r) {
        if (pager.Room(pager.LineHeight())) {
            pager.Line(header, true);
        }
        pager.Line(format(table[r]));
    }
    pager.Line(QString());
}

void WritePages(QPdfWriter& writer, const std::vector<std::string>& lines, const QImage& plot,
                const TextTable& table) {
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Gradijentna metoda: cijeli postupak"));
    writer.setCreator(QStringLiteral("Gradijent"));
    Pager pager(writer);
    const auto rule = std::find(lines.begin(), lines.end(), std::string(kRuleLine));
    for (auto line = lines.begin(); line != rule; ++line) {
        pager.Line(ToQt(*line), line == lines.begin());
    }
    pager.Line(QString());
    if (!plot.isNull()) {
        pager.Image(plot);
    }
    WriteTable(pager, table);
    for (auto line = rule; line != lines.end(); ++line) {
        pager.Line(ToQt(*line));
    }
}

} // namespace

QByteArray ProcedureTextBytes(const std::vector<std::string>& lines) {
    QByteArray bytes;
    for (const std::string& line : lines) {
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        bytes.append('\n');
    }
    return bytes;
}

bool WriteProcedurePdf(const QString& path, const std::vector<std::string>& lines,
                       const QImage& plot, const TextTable& table) {
    // Written whole or not at all, as every file of the application.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    {
        QPdfWriter writer(&file);
        WritePages(writer, lines, plot, table);
    }
    return file.commit();
}

} // namespace gradijent

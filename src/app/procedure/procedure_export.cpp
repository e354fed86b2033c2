#include "app/procedure/procedure_export.hpp"

#include "analysis/count_words.hpp"
#include "forms/text_bridge.hpp"
#include "solver/solution_log.hpp"

#include <QBuffer>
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
// takes several times longer than drawing the lines one by one. A pager that only
// counts lays the same lines out without drawing, to tell the pages beforehand.
class Pager {
  public:
    static constexpr double kTextPoints = 8.5;
    enum Mode { Draw, Count };

    Pager(QPdfWriter& writer, const QFont& font, Mode mode) : writer_(writer), mode_(mode) {
        if (mode_ == Draw)
            painter_.begin(&writer_);
        text_ = font;
        text_.setPointSizeF(kTextPoints);
        bold_ = text_;
        bold_.setBold(true);
        Measure();
        textColumns_ = columns_;
    }

    bool Active() const { return mode_ == Count || painter_.isActive(); }

    int Columns() const { return columns_; }
    long Pages() const { return pages_; }

    // Lines of up to `columns` characters fit the width from here on: the font shrinks
    // for a wider table, never grows past the text's size.
    void FitColumns(int columns) {
        double size = std::min(kTextPoints, kTextPoints * textColumns_ / std::max(columns, 1));
        // Glyph advances are rounded at each size: shrink on until the line fits.
        for (int tries = 0; tries < 20; ++tries) {
            text_.setPointSizeF(size);
            bold_.setPointSizeF(size);
            Measure();
            if (columns_ >= columns)
                break;
            size *= 0.98;
        }
    }
    void TextSize() {
        text_.setPointSizeF(kTextPoints);
        bold_.setPointSizeF(kTextPoints);
        Measure();
    }

    // One line, cut into pieces of the page's width: the line texts are single
    // words of any length.
    void Line(const QString& line, bool bold = false) {
        if (mode_ == Draw)
            painter_.setFont(bold ? bold_ : text_);
        qsizetype from = 0;
        do {
            Room(lineHeight_);
            if (mode_ == Draw)
                painter_.drawText(QPointF(0, y_ + ascent_), line.mid(from, columns_));
            y_ += lineHeight_;
            from += columns_;
        } while (from < line.size());
    }

    // The pieces Line makes of a line of that many characters.
    long RowsOf(qsizetype characters) const {
        return std::max<long>(1, static_cast<long>((characters + columns_ - 1) / columns_));
    }
    // Lays out that many pieces of lines without drawing them.
    void Skip(long rows) {
        for (long row = 0; row < rows; ++row) {
            Room(lineHeight_);
            y_ += lineHeight_;
        }
    }

    void Image(const QImage& image) {
        const double width = writer_.width() * 0.7;
        const double height = width * image.height() / std::max(1, image.width());
        Room(height);
        if (mode_ == Draw)
            painter_.drawImage(QRectF(0, y_, width, height), image);
        y_ += height + lineHeight_;
    }

    // A new page unless `height` still fits on this one; true when one was begun.
    bool Room(double height) {
        if (y_ > 0 && y_ + height > writer_.height()) {
            if (mode_ == Draw)
                writer_.newPage();
            ++pages_;
            y_ = 0;
            return true;
        }
        return false;
    }

    double LineHeight() const { return lineHeight_; }

  private:
    void Measure() {
        const QFontMetricsF metrics(text_, &writer_);
        ascent_ = metrics.ascent();
        lineHeight_ = metrics.lineSpacing();
        columns_ = std::max(20, static_cast<int>(writer_.width() / metrics.horizontalAdvance('0')));
        if (mode_ == Draw)
            painter_.setFont(text_);
    }

    QPdfWriter& writer_;
    Mode mode_;
    QPainter painter_;
    QFont text_;
    QFont bold_;
    double ascent_ = 0;
    double lineHeight_ = 0;
    int columns_ = 80;
    int textColumns_ = 80;
    double y_ = 0;
    long pages_ = 1;
};

// The table in a font small enough for its widest line; the header again on every page.
void WriteTable(Pager& pager, const TextTable& table) {
    if (table.empty()) {
        return;
    }
    const std::vector<std::string> lines = AlignedTableLines(table);
    std::size_t widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, line.size());
    pager.FitColumns(static_cast<int>(widest));
    const QString header = ToQt(lines.front());
    pager.Line(header, true);
    for (std::size_t r = 1; r < lines.size(); ++r) {
        if (pager.Room(pager.LineHeight())) {
            pager.Line(header, true);
        }
        pager.Line(ToQt(lines[r]));
    }
    pager.TextSize();
    pager.Line(QString());
}

// The digits before and after the decimal point of a number cell; nothing for a text.
struct NumberShape {
    bool number = false;
    std::size_t whole = 0;
    std::size_t fraction = 0; // with the point
};

NumberShape ShapeOf(const std::string& cell) {
    NumberShape shape;
    if (cell.empty())
        return shape;
    const std::size_t signs = cell.front() == '-' || cell.front() == '+' ? 1 : 0;
    std::size_t point = std::string::npos;
    for (std::size_t i = signs; i < cell.size(); ++i) {
        if (cell[i] == '.' && point == std::string::npos)
            point = i;
        else if (cell[i] < '0' || cell[i] > '9')
            return shape;
    }
    if (cell.size() == signs)
        return shape;
    shape.number = true;
    shape.whole = point == std::string::npos ? cell.size() : point;
    shape.fraction = cell.size() - shape.whole;
    return shape;
}

void SetUpPages(QPdfWriter& writer) {
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Gradijentna metoda: cijeli postupak"));
    writer.setCreator(QStringLiteral("Gradijent"));
}

// What comes before the working: block 0 up to its first rule line, the extras, then the
// rest of block 0.
void WriteFront(Pager& pager, const std::vector<std::string>& heading, const PdfExtras& extras) {
    const auto rule = std::find(heading.begin(), heading.end(), std::string(kRuleLine));
    for (auto line = heading.begin(); line != rule; ++line) {
        pager.Line(ToQt(PdfLine(*line)), line == heading.begin());
    }
    pager.Line(QString());
    if (!extras.plot.isNull()) {
        pager.Image(extras.plot);
    }
    for (const std::string& line : extras.plotNote)
        pager.Line(ToQt(line));
    if (!extras.plotNote.empty())
        pager.Line(QString());
    WriteTable(pager, extras.table);
    for (auto line = rule; line != heading.end(); ++line) {
        pager.Line(ToQt(PdfLine(*line)));
    }
}

// The procedure's pages: the front, then the working and the result block by block.
ExportResult WritePages(QPdfWriter& writer, const ProcedureDocument& document,
                        const PdfExtras& extras, const ExportProgress& progress, long* pages) {
    SetUpPages(writer);
    Pager pager(writer, extras.font, Pager::Draw);
    if (!pager.Active())
        return ExportResult::Failed;
    const int blocks = document.BlockCount();
    if (progress && !progress(0, blocks))
        return ExportResult::Stopped;
    WriteFront(pager, document.BlockLines(0), extras);
    for (int block = 1; block < blocks; ++block) {
        if (progress && !progress(block, blocks))
            return ExportResult::Stopped;
        for (const std::string& line : document.BlockLines(block))
            pager.Line(ToQt(PdfLine(line)));
    }
    if (pages != nullptr)
        *pages = pager.Pages();
    return ExportResult::Written;
}

// Blocks of the working whose lines the estimate lays out; the rest are taken as their
// average. A penalised run's blocks grow steadily, so blocks spread over the range
// average well.
constexpr int kSampledBlocks = 8;

} // namespace

std::vector<std::string> AlignedTableLines(const TextTable& table) {
    std::size_t columns = 0;
    for (const auto& row : table)
        columns = std::max(columns, row.size());
    // Per column: the widest whole part and fraction of its numbers, and the widest cell.
    std::vector<std::size_t> whole(columns, 0), fraction(columns, 0), widths(columns, 0);
    for (std::size_t r = 1; r < table.size(); ++r) {
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            const NumberShape shape = ShapeOf(table[r][c]);
            if (shape.number) {
                whole[c] = std::max(whole[c], shape.whole);
                fraction[c] = std::max(fraction[c], shape.fraction);
            }
        }
    }
    const auto cellText = [&](std::size_t r, std::size_t c) {
        const std::string& cell = table[r][c];
        const NumberShape shape = ShapeOf(cell);
        if (r == 0 || !shape.number)
            return cell;
        return std::string(whole[c] - shape.whole, ' ') + cell +
               std::string(fraction[c] - shape.fraction, ' ');
    };
    for (std::size_t r = 0; r < table.size(); ++r) {
        for (std::size_t c = 0; c < table[r].size(); ++c)
            widths[c] = std::max(widths[c], cellText(r, c).size());
    }
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < table.size(); ++r) {
        std::string line;
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            const std::string cell = cellText(r, c);
            // A numbers' column stands right of its title, a texts' column left.
            const bool numbers = whole[c] > 0;
            const std::size_t pad = widths[c] - cell.size();
            if (numbers)
                line.append(pad, ' ');
            line += cell;
            if (c + 1 < table[r].size()) {
                if (!numbers)
                    line.append(pad, ' ');
                line += "  ";
            }
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

QByteArray ProcedureTextBytes(const std::vector<std::string>& lines) {
    QByteArray bytes;
    for (const std::string& line : lines) {
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        bytes.append('\n');
    }
    return bytes;
}

ExportResult WriteProcedureText(const QString& path, const ProcedureDocument& document,
                                const ExportProgress& progress) {
    // Written whole or not at all, as every file of the application.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return ExportResult::Failed;
    }
    const int blocks = document.BlockCount();
    for (int block = 0; block < blocks; ++block) {
        if (progress && !progress(block, blocks)) {
            file.cancelWriting();
            return ExportResult::Stopped;
        }
        const QByteArray bytes = ProcedureTextBytes(document.BlockLines(block));
        if (file.write(bytes) != bytes.size()) {
            file.cancelWriting();
            return ExportResult::Failed;
        }
    }
    return file.commit() ? ExportResult::Written : ExportResult::Failed;
}

std::string PdfLine(const std::string& line) {
    if (line.size() <= kPdfLineChars)
        return line;
    static constexpr NounForms kCharacterForms{"znak", "znaka", "znakova"};
    return line.substr(0, kPdfLineChars) + " ... (jos " +
           CountOf(static_cast<std::int64_t>(line.size() - kPdfLineChars), kCharacterForms) + ")";
}

long EstimatePdfPages(const ProcedureDocument& document, const PdfExtras& extras) {
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    QPdfWriter writer(&nowhere);
    SetUpPages(writer);
    Pager pager(writer, extras.font, Pager::Count);
    WriteFront(pager, document.BlockLines(0), extras);
    const int blocks = document.BlockCount();
    const std::vector<int> spread = document.SpreadBlocks(kSampledBlocks);
    long rows = 0;
    for (const int block : spread) {
        for (const std::string& line : document.BlockLines(block))
            rows += pager.RowsOf(static_cast<qsizetype>(PdfLine(line).size()));
    }
    if (!spread.empty())
        pager.Skip(rows * (blocks - 2) / static_cast<long>(spread.size()));
    for (const std::string& line : document.BlockLines(blocks - 1))
        pager.Line(ToQt(PdfLine(line)));
    return pager.Pages();
}

ExportResult WriteProcedurePdf(const QString& path, const ProcedureDocument& document,
                               const PdfExtras& extras, const ExportProgress& progress,
                               long* pages) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return ExportResult::Failed;
    }
    ExportResult result = ExportResult::Failed;
    {
        QPdfWriter writer(&file);
        result = WritePages(writer, document, extras, progress, pages);
    }
    if (result != ExportResult::Written) {
        file.cancelWriting();
        return result;
    }
    return file.commit() ? ExportResult::Written : ExportResult::Failed;
}

bool WriteProcedurePdf(const QString& path, const std::vector<std::string>& lines,
                       const QImage& plot, const TextTable& table) {
    return WriteProcedurePdf(path, ProcedureDocument(lines), PdfExtras{plot, {}, table}) ==
           ExportResult::Written;
}

} // namespace gradijent

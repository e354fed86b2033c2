/*
 * Turns a checked working into what the user sees: verdict colours, HTML and plain text, and a PDF
 * sheet. The HTML, plain and PDF forms share PartsOf, so they mark the same piece of the same
 * line. PrintCheckedSheet draws downwards with one running y, in the order task, table, legend,
 * first error. It takes the cell colours from the table widget's item backgrounds, so the caller
 * must have coloured the table for the same check beforehand.
 */
#include "app/check/check_print.hpp"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTableWidget>

namespace gradijent {

namespace {

// Serves both the Wrong verdict and the marked piece, so a wrong cell and its faulty spot look
// alike; name() gives it to the HTML as #ffc7ce.
const QColor kMarkGround(255, 199, 206);
const QColor kMarkText(156, 0, 6);

// One line split around its marked piece; the whole line before it when unmarked.
struct LineParts {
    QString before;
    QString marked;
    QString after;
};
// Positions count in the decoded QString. For the marked line "h = 0.5" with begin 4 and length 3
// the parts are "h = ", "0.5" and nothing. A begin past the end leaves marked empty and before
// holding the whole line, so callers that test marked still print everything.
LineParts PartsOf(const MarkedWorking& working, std::size_t i) {
    const QString line = QString::fromStdString(working.lines[i]);
    if (i != working.line || working.length == 0) {
        return {line, {}, {}};
    }
    const auto begin = static_cast<qsizetype>(working.begin);
    const auto length = static_cast<qsizetype>(working.length);
    return {line.left(begin), line.mid(begin, length), line.mid(begin + length)};
}

} // namespace

QColor VerdictColour(CellVerdict verdict) {
    switch (verdict) {
    case CellVerdict::Right:
        return QColor(198, 239, 206);
    case CellVerdict::Wrong:
        return kMarkGround;
    case CellVerdict::Consistent:
        return QColor(255, 235, 156);
    }
    return {};
}

QString MarkedWorkingHtml(const MarkedWorking& working) {
    QString html = QStringLiteral("<pre>");
    for (std::size_t i = 0; i < working.lines.size(); ++i) {
        const LineParts parts = PartsOf(working, i);
        // Escaped piece by piece, because an angle bracket or ampersand in the working would
        // otherwise be read as markup, and escaping the whole line first would shift the positions
        // of the mark.
        html += parts.before.toHtmlEscaped();
        if (!parts.marked.isEmpty()) {
            html += QStringLiteral("<span style=\"background:%1;color:%2;font-weight:bold\">")
                        .arg(kMarkGround.name(), kMarkText.name()) +
                    parts.marked.toHtmlEscaped() + QStringLiteral("</span>") +
                    parts.after.toHtmlEscaped();
        }
        html += QLatin1Char('\n');
    }
    return html + QStringLiteral("</pre><p>") +
           QString::fromStdString(working.note).toHtmlEscaped() + QStringLiteral("</p>");
}

QString MarkedWorkingPlain(const MarkedWorking& working) {
    QString text;
    for (std::size_t i = 0; i < working.lines.size(); ++i) {
        const LineParts parts = PartsOf(working, i);
        text += parts.before;
        if (!parts.marked.isEmpty()) {
            text += QLatin1Char('[') + parts.marked + QLatin1Char(']') + parts.after;
        }
        text += QLatin1Char('\n');
    }
    return text + QString::fromStdString(working.note);
}

bool PrintCheckedSheet(const QString& path, const QString& task, const QTableWidget& table,
                       const WorkingCheck& check) {
    // Tries the path first, so an unwritable one returns false before a writer or painter exists.
    // WriteOnly also creates the file, or empties one already there.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        return false;
    }
    probe.close();
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Provjera rada"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    const int width = writer.width();
    // In writer units, 300 to the inch as set above: 120 is 0.4 inch, about 10 mm.
    const int margin = 120;
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    int y = margin;
    // Measured against the writer: at 300 dots per inch a 10 point em is about 42 units, and
    // screen metrics would make the rows far too low.
    const int line = QFontMetrics(font, &writer).height();
    // Called before drawing, with the height about to be used; it changes y by reference, so the
    // caller must read y only afterwards.
    const auto newPageIfFull = [&](int needed) {
        if (y + needed > writer.height() - margin) {
            writer.newPage();
            y = margin;
        }
    };
    painter.drawText(margin, y, QStringLiteral("Provjera rada: ") + task);
    y += line * 2;

    const int columns = table.columnCount();
    const int cellWidth = (width - 2 * margin) / columns;
    const int cellHeight = line + line / 2;
    const auto drawRow = [&](const QStringList& cells, const QList<QColor>& grounds) {
        newPageIfFull(cellHeight);
        for (int c = 0; c < columns; ++c) {
            const QRect cell(margin + c * cellWidth, y, cellWidth, cellHeight);
            if (grounds[c].isValid()) {
                painter.fillRect(cell, grounds[c]);
            }
            painter.drawRect(cell);
            painter.drawText(cell.adjusted(20, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             cells[c]);
        }
        y += cellHeight;
    };
    QStringList titles;
    for (int c = 0; c < columns; ++c) {
        // Each column must have a header item, as CheckWindow's constructor gives it.
        titles << table.horizontalHeaderItem(c)->text();
    }
    drawRow(titles, QList<QColor>(columns));
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        QList<QColor> grounds;
        for (int c = 0; c < columns; ++c) {
            const QTableWidgetItem* item = table.item(r, c);
            cells << (item ? item->text() : QString());
            // A cell without a brush still reports black as its colour, so the style is tested
            // first; otherwise uncoloured cells would print black.
            grounds << (item && item->background().style() != Qt::NoBrush
                            ? item->background().color()
                            : QColor());
        }
        drawRow(cells, grounds);
    }
    y += line;
    const struct {
        CellVerdict verdict;
        const char* word;
    } legend[]{{CellVerdict::Right, "tacno"},
               {CellVerdict::Wrong, "pogresno"},
               {CellVerdict::Consistent, "dosljedno (tacno iz tvojih ranijih brojeva)"}};
    int x = margin;
    for (const auto& entry : legend) {
        painter.fillRect(QRect(x, y, line, line), VerdictColour(entry.verdict));
        painter.drawText(x + line + 20, y + line - line / 4, QString::fromLatin1(entry.word));
        x += line + 60 + QFontMetrics(font, &writer).horizontalAdvance(entry.word);
    }
    y += line * 3;

    if (check.firstError) {
        const MarkedWorking& working = check.firstError->working;
        painter.drawText(
            margin, y,
            QStringLiteral("Prva greska: k=%1 %2")
                .arg(check.firstError->k)
                .arg(QString::fromStdString(CheckColumnName(check.firstError->column))));
        y += line * 2;
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSize(8);
        painter.setFont(fixed);
        const QFontMetrics metrics(fixed, &writer);
        for (std::size_t i = 0; i < working.lines.size(); ++i) {
            newPageIfFull(metrics.height());
            const LineParts parts = PartsOf(working, i);
            const int markX = margin + metrics.horizontalAdvance(parts.before);
            if (!parts.marked.isEmpty()) {
                // y is the text baseline here, so the ground starts one ascent above it; it is
                // filled before the text is drawn over it.
                painter.fillRect(QRect(markX, y - metrics.ascent(),
                                       metrics.horizontalAdvance(parts.marked), metrics.height()),
                                 kMarkGround);
            }
            painter.drawText(margin, y, parts.before + parts.marked + parts.after);
            y += metrics.height();
        }
        painter.setFont(font);
        y += line;
        newPageIfFull(line);
        painter.drawText(QRect(margin, y, width - 2 * margin, line * 4), Qt::TextWordWrap,
                         QString::fromStdString(working.note));
    } else if (!check.cells.empty()) {
        // Reached without a first error; a table with no judged cells gets no message.
        painter.drawText(margin, y, QStringLiteral("Svi brojevi su tacni ili dosljedni."));
    }
    return painter.end();
}

} // namespace gradijent

/*
 * Shows the text lines of one iteration under a title, with long lines cut in the middle.
 * ShowLines keeps the full lines in lines_, and Refresh builds the visible text from them, so
 * ticking the box brings back whole lines without asking the caller again. ShowNote puts up a
 * plain text instead and empties lines_.
 */
#include "app/grafik/working_pane.hpp"

#include "forms/text_bridge.hpp"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace gradijent {

QString ElidedLine(const std::string& line) {
    const std::string_view text(line);
    if (text.size() <= static_cast<std::size_t>(kElideAbove)) {
        return ToQt(text);
    }
    // Half of the limit is kept at each end. With kElideAbove at 2000, a line of 2500 keeps its
    // first 1000 and last 1000 and reports 500 left out.
    const std::size_t keep = kElideAbove / 2;
    return ToQt(text.substr(0, keep)) +
           QStringLiteral(" ... (izostavljeno %1 znakova) ... ").arg(text.size() - 2 * keep) +
           ToQt(text.substr(text.size() - keep));
}

WorkingPane::WorkingPane(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("workingTitle"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("workingText"));
    text_->setReadOnly(true);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Line texts are one long word each; they must wrap anywhere to stay readable.
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    showAll_ = new QCheckBox(QStringLiteral("&Prikazi sve"), this);
    showAll_->setObjectName(QStringLiteral("workingShowAll"));
    showAll_->setToolTip(QStringLiteral("Prikazi i duge tekstove cijele"));
    layout->addWidget(title_);
    layout->addWidget(text_, 1);
    layout->addWidget(showAll_);
    connect(showAll_, &QCheckBox::toggled, this, [this] { Refresh(); });
}

void WorkingPane::ShowLines(const QString& title, std::vector<std::string> lines) {
    title_->setText(title);
    lines_ = std::move(lines);
    Refresh();
}

// Emptying lines_ also makes HasElidedLines answer false, since a note is never cut.
void WorkingPane::ShowNote(const QString& title, const QString& note) {
    title_->setText(title);
    lines_.clear();
    text_->setPlainText(note);
}

// No direct call to Refresh is needed: a change of the box emits toggled, which runs it. Setting
// the state it already has emits nothing and leaves the text alone.
void WorkingPane::SetShowAll(bool all) {
    showAll_->setChecked(all);
}

bool WorkingPane::ShowsAll() const {
    return showAll_->isChecked();
}

QString WorkingPane::Title() const {
    return title_->text();
}

QString WorkingPane::ShownText() const {
    return text_->toPlainText();
}

bool WorkingPane::HasElidedLines() const {
    if (ShowsAll()) {
        return false;
    }
    for (const std::string& line : lines_) {
        if (static_cast<qsizetype>(line.size()) > kElideAbove) {
            return true;
        }
    }
    return false;
}

void WorkingPane::Refresh() {
    QString text;
    for (const std::string& line : lines_) {
        if (!text.isEmpty()) {
            text += QLatin1Char('\n');
        }
        text += ShowsAll() ? ToQt(line) : ElidedLine(line);
    }
    text_->setPlainText(text);
}

} // namespace gradijent

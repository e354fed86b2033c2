/*
 * Collects the working of a practice session as a list of entries and renders it as HTML or as
 * plain text. AddReply breaks one reply of the session into entries by way of AddAnswer and
 * AddLines. Both renderers walk the entries in the order they were added and put the waiting
 * question last.
 */
#include "app/practice/practice_transcript.hpp"

#include "app/check/check_print.hpp"

namespace gradijent {

void PracticeTranscript::AddLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        entries_.push_back({QString::fromStdString(line), std::nullopt, false});
    }
}

void PracticeTranscript::AddAnswer(const std::string& prompt, const QString& typed,
                                   const std::vector<std::string>& reply,
                                   std::optional<CellVerdict> verdict) {
    entries_.push_back({QString::fromStdString(prompt) + typed, verdict, false});
    // The verdict's own line takes its colour; the procedure's words after it do not.
    for (std::size_t i = 0; i < reply.size(); ++i) {
        entries_.push_back({QStringLiteral("   ") + QString::fromStdString(reply[i]),
                            i == 0 ? verdict : std::nullopt, true});
    }
}

void PracticeTranscript::AddReply(const std::string& prompt, const PracticeReply& reply,
                                  const PracticeSession& session) {
    // The session must have taken the answer before this call, since the last one it holds is
    // shown as the typed text. A Kept reply shows none.
    const QString typed = reply.kind == ReplyKind::Kept || session.Answers().empty()
                              ? QString()
                              : QString::fromStdString(session.Answers().back());
    AddAnswer(prompt, typed, reply.lines, reply.verdict);
    // Current() is read only while the session goes on; once it has finished, the closing lines
    // come instead.
    if (reply.closed && !session.Finished()) {
        AddLines(session.Current().before);
    }
    if (session.Finished()) {
        AddLines(session.ClosingLines());
    }
}

QString PracticeTranscript::Html() const {
    QString html = QStringLiteral("<pre style=\"margin:0\">");
    for (const Entry& entry : entries_) {
        // Escaped before any tag goes around it, so a typed "<" shows as text and does not break
        // the markup.
        QString line = entry.text.toHtmlEscaped();
        // A verdict comes before the reply flag: the first line of a judged reply is coloured, its
        // later lines are italic.
        if (entry.verdict) {
            const QString colour = VerdictColour(*entry.verdict).name();
            // arg() with two texts fills both places in one pass, so a "%1" inside the line itself
            // stays untouched.
            line =
                QStringLiteral("<span style=\"background-color:%1\">%2</span>").arg(colour, line);
        } else if (entry.reply) {
            line = QStringLiteral("<i>%1</i>").arg(line);
        }
        html += line + QLatin1Char('\n');
    }
    if (!waiting_.isEmpty()) {
        // The next blank: what the field below answers.
        html += QStringLiteral("<b style=\"color:#1040c0\">-&gt; %1 ?</b>\n")
                    .arg(waiting_.toHtmlEscaped());
    }
    return html + QStringLiteral("</pre>");
}

QString PracticeTranscript::Plain() const {
    QStringList lines;
    for (const Entry& entry : entries_) {
        lines << entry.text;
    }
    if (!waiting_.isEmpty()) {
        lines << QStringLiteral("-> ") + waiting_ + QStringLiteral(" ?");
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace gradijent

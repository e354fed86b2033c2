/*
 * Checks that a practice session written to text comes back as the same session. Sessions are
 * driven by typed answers, saved, resumed, and compared by their next question, summary and later
 * judgements. The reading step is also tested alone, for the task, tolerance and answers it
 * recovers. Malformed texts must yield no session and an exact message naming the offending line.
 */
#include "analysis/practice/practice_saved.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

Task PenalisedTask() {
    return Task{"X^2+Y^2-10X-4Y", {"X+Y<=3"}, "0", "0", "0.01", "10", false};
}

// Mixed answers: right, a hint, a wrong number kept, the rule, shown values.
const std::vector<std::string> kAnswers{"-0", "?", "7", "", "??", "!", "!", "bad", "-4", "!"};

TEST(PracticeSaved, ResumeAsksTheSameNextQuestionWithTheSameSummary) {
    // Saves after each prefix of the answers, including none and all of them. A count of 3 stops
    // right after the wrong 7, and 4 just after the empty line that keeps it, so half-finished
    // questions are resumed too.
    for (std::size_t count = 0; count <= kAnswers.size(); ++count) {
        PracticeSession session(PenalisedTask(), CheckOptions{0.001});
        for (std::size_t i = 0; i < count; ++i) {
            session.Answer(kAnswers[i]);
        }
        const std::string saved = SavePractice(session);
        const PracticeResume resume = ResumePractice(saved);
        ASSERT_TRUE(resume.session) << resume.error;
        const PracticeSession& again = *resume.session;
        ASSERT_EQ(again.Finished(), session.Finished());
        EXPECT_EQ(again.Current().prompt, session.Current().prompt) << count;
        EXPECT_EQ(again.Current().k, session.Current().k) << count;
        EXPECT_EQ(again.SummaryLines(), session.SummaryLines()) << count;
        EXPECT_EQ(again.options().tolerance, 0.001);
        // Saving the resumed session must reproduce the text exactly, so repeated save and resume
        // cycles cause no drift.
        EXPECT_EQ(SavePractice(again), saved);
        // The next answer is judged alike: a wrong number kept sits in both workings.
        PracticeSession a = session;
        // Answers are given to copies: the resumed session is reached through a const reference,
        // and the comparison needs both sides at the same question.
        PracticeSession b = again;
        EXPECT_EQ(a.Answer("1.5").lines, b.Answer("1.5").lines) << count;
    }
}

TEST(PracticeSaved, TaskTextsSurviveEscaping) {
    Task task = PenalisedTask();
    task.maximize = true;
    task.constant = "-10";
    // The last entry ends in a backslash and the letter n, not a line break; unless the backslash
    // is escaped on saving, the two could be confused. The empty entry must keep its place in the
    // list.
    task.constraints = {"X+Y<=3", "", "X<=2\\n"};
    PracticeSession session(task);
    session.Answer("line\\one");
    const PracticeResume resume = ResumePractice(SavePractice(session));
    ASSERT_TRUE(resume.session) << resume.error;
    EXPECT_EQ(resume.session->task(), task);
    EXPECT_EQ(resume.session->Answers(), session.Answers());
}

TEST(PracticeSaved, TextsThatAreNoSessionAreRefused) {
    struct Row {
        const char* name;
        std::string text;
        std::string error;
    };
    // A bad tolerance is reported as an unknown line, with the same wording as an unknown name.
    // The last text has no bad line; what it lacks is the direction.
    const std::vector<Row> rows{
        {"empty", "", "Red 1: ovo nije snimljena vjezba."},
        {"another header", "gradijent vjezba 2\nsmjer=min\n", "Red 1: ovo nije snimljena vjezba."},
        {"no name", "gradijent vjezba 1\nfunkcija\n", "Red 2: ocekuje se ime=vrijednost."},
        {"unknown name", "gradijent vjezba 1\nboja=crvena\n", "Red 2: nepoznat red 'boja=crvena'."},
        {"a bad escape", "gradijent vjezba 1\nfunkcija=X\\t\n", "Red 2: neispravan znak \\."},
        {"a bad tolerance", "gradijent vjezba 1\ntolerancija=-1\n",
         "Red 2: nepoznat red 'tolerancija=-1'."},
        {"no sense", "gradijent vjezba 1\nfunkcija=X\n",
         "Red 2: nedostaje red smjer=max ili smjer=min."},
    };
    for (const Row& row : rows) {
        const PracticeResume resume = ResumePractice(row.text);
        EXPECT_FALSE(resume.session) << row.name;
        EXPECT_EQ(resume.error, row.error) << row.name;
    }
}

// The saved text read back as it was given: the task, the tolerance, every answer line.
TEST(PracticeSaved, ReadingGivesTheTaskToleranceAndAnswers) {
    // 0.25 differs from the tolerance used above and is exact in binary, so it can be compared
    // with equality.
    PracticeSession session(PenalisedTask(), CheckOptions{0.25});
    for (const std::string& answer : kAnswers) {
        session.Answer(answer);
    }
    const SavedPracticeReading reading = ReadSavedPractice(SavePractice(session));
    ASSERT_TRUE(reading.saved) << reading.error;
    EXPECT_EQ(reading.saved->task, PenalisedTask());
    EXPECT_EQ(reading.saved->options.tolerance, 0.25);
    // Hints, the empty line and the refused word come back as typed, not just the answers that
    // were judged.
    EXPECT_EQ(reading.saved->answers, kAnswers);
    const SavedPracticeReading bad = ReadSavedPractice("gradijent vjezba 1\nboja=crvena\n");
    EXPECT_FALSE(bad.saved);
    EXPECT_EQ(bad.error, "Red 2: nepoznat red 'boja=crvena'.");
}

} // namespace
} // namespace gradijent

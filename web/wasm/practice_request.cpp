/*
 * Carries out one request on the practice session kept in the worker between calls. "start" and
 * "resume" put a new session in place, while "answer" works on the kept one or restores it from
 * the saved text. All three then meet at the same usability test, and State describes the session
 * as it stands afterwards. A request that fails on the way returns early through Refused.
 */
#include "practice_request.hpp"

#include "analysis/check/working_check.hpp"
#include "analysis/practice/practice_saved.hpp"
#include "report/task_json.hpp"

#include <optional>
#include <string>

namespace gradijent::web {

namespace {

const char* ReplyKindName(ReplyKind kind) {
    switch (kind) {
    case ReplyKind::Verdict:
        return "verdict";
    case ReplyKind::Hint:
        return "hint";
    case ReplyKind::Rule:
        return "rule";
    case ReplyKind::Shown:
        return "shown";
    case ReplyKind::Kept:
        return "kept";
    case ReplyKind::NotNumber:
        return "notNumber";
    }
    return "";
}

// The key is "refusal" or "error". Both are set to null first, so the page finds both keys with
// one of them filled.
Json Refused(const std::string& key, const std::string& text) {
    Json answer;
    answer["refusal"] = nullptr;
    answer["error"] = nullptr;
    answer[key] = text;
    return answer;
}

// The state of the session after a request, with the reply to an answer.
Json State(const PracticeSession& practice, const std::optional<PracticeReply>& reply) {
    Json answer;
    answer["refusal"] = nullptr;
    answer["error"] = nullptr;
    answer["reply"] = nullptr;
    if (reply) {
        answer["reply"] = {
            {"kind", ReplyKindName(reply->kind)},
            {"verdict", reply->verdict ? Json(VerdictName(*reply->verdict)) : Json(nullptr)},
            {"lines", reply->lines},
            {"closed", reply->closed}};
    }
    answer["question"] = nullptr;
    // Current() is asked only while the session is unfinished; otherwise the question stays null.
    if (!practice.Finished()) {
        const PracticeQuestion& q = practice.Current();
        answer["question"] = {{"k", q.k},
                              {"kind", PracticeKindName(q.kind)},
                              {"prompt", q.prompt},
                              {"before", q.before}};
    }
    answer["finished"] = practice.Finished();
    answer["closing"] = practice.ClosingLines();
    answer["summary"] = practice.SummaryLines();
    answer["saved"] = SavePractice(practice);
    return answer;
}

} // namespace

Json PracticeAnswer(const Json& request, WorkerSession& session) {
    const std::string action = JsonText(request, "action");
    if (action == "start") {
        const std::string tolerance = JsonText(request, "tolerance");
        // An empty tolerance counts as 0; other text has to be readable by ReadTolerance.
        const std::optional<double> limit =
            tolerance.empty() ? std::optional<double>(0.0) : ReadTolerance(tolerance);
        // Tested before emplace, so an unreadable tolerance leaves an earlier session in place.
        if (!limit) {
            return Refused("error", "Tolerancija: ocekuje se broj 0 ili veci (npr. 0.001).");
        }
        session.practice.emplace(TaskOfJson(request), CheckOptions{*limit});
    } else if (action == "resume") {
        PracticeResume resume = ResumePractice(JsonText(request, "saved"));
        if (!resume.session) {
            return Refused("error", resume.error);
        }
        session.practice = std::move(resume.session);
    } else if (action == "answer") {
        // A worker started anew (after a cancel or a fault) has lost its session: the page
        // sends the text of the last answer, and the session is resumed from it.
        const std::string saved = JsonText(request, "saved");
        // The kept session goes on only if it would save to the very text the page sent; if they
        // differ, the page's text wins. With an empty text the kept session is used as it is.
        if (!saved.empty() && (!session.practice || SavePractice(*session.practice) != saved)) {
            PracticeResume resume = ResumePractice(saved);
            if (!resume.session) {
                return Refused("error", resume.error);
            }
            session.practice = std::move(resume.session);
        }
        // Only reached without a session when the request had no saved text either.
        if (!session.practice) {
            return Refused("error", "Vjezba nije zapoceta.");
        }
    } else {
        return Refused("error", "Nepoznata radnja.");
    }
    PracticeSession& practice = *session.practice;
    if (!practice.Usable()) {
        return Refused("refusal", practice.run().ending.text);
    }
    std::optional<PracticeReply> reply;
    if (action == "answer") {
        // Answered before State is built, so the question, the summary and the saved text there
        // already reflect this answer.
        reply = practice.Answer(JsonText(request, "line"));
    }
    return State(practice, reply);
}

} // namespace gradijent::web

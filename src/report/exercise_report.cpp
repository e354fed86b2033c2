/*
 * Builds the JSON of a set of exercises in layers: one object per exercise, an array of those, and
 * the whole set with its CSV, titles and sheet lines around that array. The texts come from the
 * exercise and the shared text functions; nothing is computed again here.
 */
#include "report/exercise_report.hpp"

#include "analysis/exercises/exercise_texts.hpp"
#include "report/task_json.hpp"

namespace gradijent {

nlohmann::ordered_json ExerciseSummaryJson(const Exercise& exercise) {
    const Task& task = exercise.task;
    nlohmann::ordered_json item;
    item["name"] = exercise.name;
    item["maximize"] = task.maximize;
    // The order of calls is the order of keys: here maximize stands before the task's texts,
    // whereas TaskJson puts it last.
    WriteTaskTexts(task, item);
    item["iterations"] = exercise.iterationsText;
    item["solution"] = exercise.solution;
    item["optimum"] = exercise.optimum;
    return item;
}

nlohmann::ordered_json ExerciseSummaryArray(const ExerciseSet& set) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const Exercise& exercise : set.exercises)
        items.push_back(ExerciseSummaryJson(exercise));
    return items;
}

nlohmann::ordered_json ExerciseSetJson(const ExerciseSet& set) {
    nlohmann::ordered_json json;
    json["complete"] = set.Complete();
    json["cancelled"] = set.cancelled;
    json["found"] = set.exercises.size();
    json["candidates"] = set.candidates;
    json["tasks"] = ExerciseSummaryArray(set);
    json["csv"] = ExerciseCsv(set.exercises);
    json["sheetTitle"] = SheetTitle(set.request);
    json["keyTitle"] = KeyTitle(set.request);
    nlohmann::ordered_json sheet = nlohmann::ordered_json::array();
    nlohmann::ordered_json key = nlohmann::ordered_json::array();
    // One pass fills both arrays, so sheet[i] and key[i] belong to the same exercise as tasks[i].
    for (const Exercise& exercise : set.exercises) {
        sheet.push_back(SheetLines(exercise));
        key.push_back(KeyLines(exercise));
    }
    json["sheet"] = sheet;
    json["key"] = key;
    return json;
}

} // namespace gradijent

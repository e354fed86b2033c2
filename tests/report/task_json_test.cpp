/*
 * Checks the conversion of tasks to JSON and back, both for a plain Task and for a StoredTask,
 * which adds a name and an optional sense. Writing is checked by key order and values, reading by
 * round trips and by objects with missing or wrongly typed fields. The field texts pass through as
 * typed, without being normalised or parsed.
 */
#include "report/task_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

// Collects the keys in the order the object holds them; this shows the written order because
// ordered_json keeps insertion order instead of sorting.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

TEST(TaskJson, WritesTheTextsThenMaximizeInTheReportsOrder) {
    const Task task{"-X^2-Y^2+4X+6Y", {"X+Y<=3", "", "X>=0"}, "0", "0", "0.001", "-10", false};
    const nlohmann::ordered_json json = TaskJson(task);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"objective", "constraints", "x0", "y0",
                                                    "accuracy", "constant", "maximize"}));
    EXPECT_EQ(json["objective"], "-X^2-Y^2+4X+6Y");
    EXPECT_EQ(json["constraints"], (std::vector<std::string>{"X+Y<=3", "", "X>=0"}));
    EXPECT_EQ(json["x0"], "0");
    EXPECT_EQ(json["accuracy"], "0.001");
    EXPECT_EQ(json["constant"], "-10");
    EXPECT_EQ(json["maximize"], false);
}

TEST(TaskJson, ReadsBackWhatItWrites) {
    // Texts as typed survive unchanged: blanks, commas, empty lines between constraints.
    const std::vector<Task> tasks = {
        {"-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true},
        {" x^2+2y^2 ", {"", "  x+y<=10", ""}, "2,5", " 1", "1e-3", "", false},
        {"", {}, "", "", "", "", true},
    };
    for (const Task& task : tasks) {
        EXPECT_EQ(TaskOfJson(TaskJson(task)), task) << task.objective;
        // The second round goes through dumped text as well, so quoting and parsing must also
        // leave the task unchanged.
        EXPECT_EQ(TaskOfJson(nlohmann::ordered_json::parse(TaskJson(task).dump())), task)
            << task.objective;
    }
}

TEST(TaskJson, AMissingOrWrongFieldReadsAsAnEmptyOneAndMaximizeAsTrue) {
    // The number 5 reads as an empty objective, and the 7 becomes an empty constraint that keeps
    // its place in the list. The text "no" is not a boolean, so maximize stays true.
    const auto read = TaskOfJson(nlohmann::ordered_json::parse(
        R"({"objective": 5, "constraints": ["X<=1", 7], "y0": "2", "maximize": "no"})"));
    EXPECT_EQ(read, (Task{"", {"X<=1", ""}, "", "2", "", "", true}));
    EXPECT_TRUE(TaskOfJson(nlohmann::ordered_json::object()).maximize);
    EXPECT_FALSE(TaskOfJson(nlohmann::ordered_json::parse(R"({"maximize": false})")).maximize);
    // A single text in place of the array gives no constraints; it is not taken as a list of one.
    EXPECT_TRUE(TaskOfJson(nlohmann::ordered_json::parse(R"({"constraints": "X<=1"})"))
                    .constraints.empty());
}

TEST(StoredTaskJson, HoldsTheNameAndTheTextsAndTheStoredSenseOnly) {
    const StoredTask stored{"zadatak 1", {"X*Y", {"X+Y<=2"}, "1", "0", "0.01", "5", true}};
    const nlohmann::ordered_json json = StoredTaskJson(stored);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"name", "objective", "constraints", "x0", "y0",
                                                    "accuracy", "constant"}));
    EXPECT_EQ(StoredTaskOfJson(json), stored);
    // The window's choice in task.maximize is not the file's sense: it is not carried.
    StoredTask minimum = stored;
    // Only task.maximize changes here, and the JSON must come out equal to the one written before.
    minimum.task.maximize = false;
    EXPECT_EQ(StoredTaskJson(minimum), json);
    // The sense the file holds is carried both ways; anything but true or false is none.
    for (const bool sense : {true, false}) {
        StoredTask withSense = stored;
        withSense.maximize = sense;
        const nlohmann::ordered_json carried = StoredTaskJson(withSense);
        EXPECT_EQ(carried["maximize"], sense);
        EXPECT_EQ(StoredTaskOfJson(carried), withSense);
    }
    nlohmann::ordered_json odd = json;
    // The text "min" is no boolean, so the result equals the stored task that has no sense at all.
    odd["maximize"] = "min";
    EXPECT_EQ(StoredTaskOfJson(odd), stored);
}

} // namespace
} // namespace gradijent

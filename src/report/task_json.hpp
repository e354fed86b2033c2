#pragma once

#include "solver/task.hpp"
#include "storage/stored_task.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace gradijent {

// The text under key, "" when it is missing or not a text.
std::string JsonText(const nlohmann::ordered_json& object, const char* key);

// The texts of the array under key (a non-text item reads as ""), none when missing.
std::vector<std::string> JsonLines(const nlohmann::ordered_json& object, const char* key);

// The task's texts written into an object in this order: objective, constraints, x0, y0,
// accuracy, constant.
void WriteTaskTexts(const Task& task, nlohmann::ordered_json& into);

// The task as the reports and the page exchange it: its texts, then maximize.
nlohmann::ordered_json TaskJson(const Task& task);

// A stored task: name, then its texts, then maximize when the file holds the sense.
nlohmann::ordered_json StoredTaskJson(const StoredTask& task);

// The task of an object with those keys. A missing key or one that is not text reads
// as an empty field (a constraint that is not text as an empty line), as an empty
// window field; maximize is true unless given as false.
Task TaskOfJson(const nlohmann::ordered_json& object);

// The stored task of an object with a name and the task's texts; its sense is maximize
// when that is true or false, and none otherwise.
StoredTask StoredTaskOfJson(const nlohmann::ordered_json& object);

} // namespace gradijent

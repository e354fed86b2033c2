// The link of a task on the student sheet: the short form in base64url (the expected codes
// were made by Python's base64.urlsafe_b64encode of the same text, padding removed) and the
// page addresses the sheets accept.

#include "analysis/exercises/exercise_link.hpp"

#include <gtest/gtest.h>

namespace gradijent {
namespace {

TEST(ExerciseLink, TheShortFormInBase64Url) {
    const struct {
        Task task;
        const char* code;
    } rows[] = {
        {{"X^2+Y^2", {"X+Y<=3", "X>=0"}, "1", "-2", "0.01", "5", false},
         "bWluClheMitZXjIKMQotMgowLjAxCjUKWCtZPD0zClg-PTA"},
        {{"-X", {"Y<=4"}, "0", "0", "0.1", "-1", true}, "bWF4Ci1YCjAKMAowLjEKLTEKWTw9NA"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TaskLinkCode(row.task), row.code);
        EXPECT_EQ(SheetTaskLink("https://a.ba/g/", row.task),
                  std::string("https://a.ba/g/#zad=") + row.code + "&provjeri");
    }
}

TEST(ExerciseLink, PageAddresses) {
    const struct {
        const char* given;
        const char* address; // nullptr: refused
    } rows[] = {
        {"https://a.ba/gradijent/", "https://a.ba/gradijent/"},
        {"http://127.0.0.1:8080/index.html#zad=abc", "http://127.0.0.1:8080/index.html"},
        {"https://a.ba/?x=1", "https://a.ba/?x=1"},
        {"ftp://a.ba/", nullptr},
        {"a.ba/gradijent", nullptr},
        {"https://", nullptr},
        {"https://a.ba/a b", nullptr},
        {"", nullptr},
    };
    for (const auto& row : rows) {
        const std::optional<std::string> address = PageAddressOfText(row.given);
        if (row.address != nullptr) {
            EXPECT_EQ(address, std::optional<std::string>(row.address)) << row.given;
        } else {
            EXPECT_FALSE(address) << row.given;
        }
    }
}

} // namespace
} // namespace gradijent

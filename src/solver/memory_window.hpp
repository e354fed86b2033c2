#pragma once

#include "solver/task_window.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// A window held in memory: the command-line companion's window and the tests'.
// It records every message box instead of showing it.
class MemoryWindow : public TaskWindow {
  public:
    std::string FieldText(Field field) const override;
    void SetFieldText(Field field, const std::string& text) override;

    std::string Memo1Text() const override;
    int Memo1LineCount() const override;
    std::string Memo1Line(int index) const override;
    void SetMemo1Line(int index, const std::string& text) override;

    void ClearLog() override;
    void AppendLogLine(const std::string& line) override;

    bool MaximizeSelected() const override { return maximize; }

    void ShowInfo(const std::string& message) override;
    void ShowFault(const std::string& text) override;

    // Whether a result field was ever written (a never-written field reads "").
    bool FieldWritten(Field field) const;

    std::vector<std::string> constraintLines;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::optional<std::string> fault;
    bool maximize = true;

  private:
    std::array<std::string, 7> fields_;
    std::array<bool, 7> written_{};
};

} // namespace gradijent

#pragma once

// The command-line parser speaks English; these give its help pages and its complaints
// about the arguments in the tool's own language.

#include <CLI/CLI.hpp>

#include <string>

namespace gradijent::cli {

// The help flag, the labels and the option group. Call it before adding options and
// subcommands: they take the help flag and the group from their parent when created.
void UseBosnianTexts(CLI::App& app);

// Puts the subcommands and their help flags under Bosnian headings in the help page.
// Call it after adding the subcommands.
void NameSubcommandGroup(CLI::App& app);

// What was wrong with the arguments, naming what the user typed, without the parser's
// English. A complaint it does not know keeps the parser's text after a Bosnian lead.
std::string ArgumentErrorText(const CLI::ParseError& error);

} // namespace gradijent::cli

#include "cli/usage_texts.hpp"

#include <string_view>

namespace gradijent::cli {

namespace {

// The exercises subcommand exists only in a build with the PDF sheets.
#ifdef GRADIJENT_EXERCISES
constexpr std::string_view kSubcommands =
    "solve, list, show, save, change, delete, check, practice, study, exercises ili grade";
#else
constexpr std::string_view kSubcommands =
    "solve, list, show, save, change, delete, check, practice, study ili grade";
#endif

// Splits the text at the first occurrence of the marker; false when it is not there.
bool SplitAt(const std::string& text, std::string_view marker, std::string& before,
             std::string& after) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        return false;
    }
    before = text.substr(0, at);
    after = text.substr(at + marker.size());
    return true;
}

} // namespace

void UseBosnianTexts(CLI::App& app) {
    app.option_defaults()->group("Opcije");
    app.set_help_flag("-h,--help", "prikazi ovu pomoc i zavrsi");
    auto formatter = app.get_formatter();
    for (const auto& [english, bosnian] : {
             std::pair{"Usage", "Upotreba"},
             std::pair{"OPTIONS", "OPCIJE"},
             std::pair{"SUBCOMMAND", "NAREDBA"},
             std::pair{"SUBCOMMANDS", "NAREDBE"},
             std::pair{"Positionals", "Argumenti"},
             std::pair{"REQUIRED", "OBAVEZNO"},
             std::pair{"Excludes", "Iskljucuje"},
             std::pair{"Needs", "Trazi"},
             std::pair{"TEXT", "TEKST"},
         }) {
        formatter->label(english, bosnian);
    }
}

void NameSubcommandGroup(CLI::App& app) {
    for (CLI::App* subcommand : app.get_subcommands({})) {
        subcommand->group("Naredbe");
        // A subcommand makes its help flag before it takes its parent's option group.
        if (CLI::Option* help = subcommand->get_help_ptr(); help != nullptr) {
            help->group("Opcije");
        }
    }
}

std::string ArgumentErrorText(const CLI::ParseError& error) {
    const std::string what = error.what();
    std::string before;
    std::string after;
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        if (what == "A subcommand is required") {
            return "Navedite jednu naredbu: " + std::string(kSubcommands) + ".";
        }
        if (SplitAt(what, " is required", before, after) && after.empty()) {
            return before + ": nije dat, a obavezan je.";
        }
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr &&
        SplitAt(what, " not expected: ", before, after)) {
        return (after.find(' ') == std::string::npos ? "Neocekivan argument: "
                                                     : "Neocekivani argumenti: ") +
               after;
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr &&
        SplitAt(what, " excludes ", before, after)) {
        return before + " i " + after + " se ne mogu dati zajedno.";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr &&
        SplitAt(what, ": ", before, after) && after.ends_with(" missing")) {
        return before + ": nedostaje vrijednost.";
    }
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        // A choice from a set ("--engine: x not in {literal,fast}"); the other checks
        // of this tool give their own Bosnian text after the name.
        std::string value;
        std::string set;
        if (SplitAt(what, ": ", before, after) && SplitAt(after, " not in {", value, set) &&
            set.ends_with("}")) {
            set.pop_back();
            return before + ": " + value + " nije dozvoljeno; dozvoljeno je: " + set + ".";
        }
        return what;
    }
    // A typed option given a text of another form ("Could not convert: --count = 1.5");
    // the only typed option is a whole number.
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr &&
        SplitAt(what, "Could not convert: ", before, after) && before.empty()) {
        std::string name;
        std::string value;
        if (SplitAt(after, " = ", name, value)) {
            return name + ": " + value + " nije cijeli broj.";
        }
    }
    return "Neispravni argumenti: " + what;
}

} // namespace gradijent::cli

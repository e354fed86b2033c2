/*
 * Decides whether a typed character is allowed in a field, and defines the permitted sets with the
 * messages for refusals. The sets are searched as plain ASCII, one character at a time, so the
 * order or form of the whole entry is not checked.
 */
#include "app/key_rules.hpp"

namespace gradijent {

bool KeyRulePermits(const KeyRule& rule, char32_t character) {
    if (character == 8 || character == 13)
        return true;
    // Needed before the narrowing cast: character 304 would otherwise become 48, the digit 0, and
    // pass.
    if (character >= 128)
        return false;
    return rule.permitted.find(static_cast<char>(character)) != std::string_view::npos;
}

const KeyRule kEdit1KeyPress{
    "0123456789+-.XYxy^",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; .; X; Y; ^; !"};

// Comparison signs take the place of the objective's ^ here.
const KeyRule kMemo1KeyPress{"0123456789+-.XYxy<=>",
                             "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: "
                             "0..9; +; -; .; X; Y; <; >; =; !"};

const KeyRule kEdit3KeyPress{
    "0123456789+-.",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; .; !"};

const KeyRule kEdit5KeyPress{
    "0123456789.", "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; .; !"};

// Signs but no decimal point, unlike the start values.
const KeyRule kEdit6KeyPress{
    "0123456789+-",
    "Unijeli ste nedozvoljen karakter! Dozvoljeni\r su samo sljedeci: 0..9; +; -; !"};

} // namespace gradijent

/*
 * Builds the link printed for a task and checks the page address it starts with. TaskLinkCode
 * packs the task's fields line by line and encodes them with LinkBase64, and SheetTaskLink puts
 * the address before the code. It adds "#zad=" without looking at the address, so the page should
 * come from PageAddressOfText, which cuts off a fragment.
 */
#include "analysis/exercises/exercise_link.hpp"

namespace gradijent {

namespace {

// base64 with the URL's alphabet and no padding, as the page's share link writes it.
std::string LinkBase64(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string code;
    std::size_t i = 0;
    // Written as i + 2 because size() - 2 would wrap round for a text shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes make 24 bits, read as four groups of six: "max" gives 27, 22, 5 and 56,
        // hence "bWF4". The casts keep a negative char from spreading its sign over the other
        // bytes.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        code += kAlphabet[v >> 18 & 63];
        code += kAlphabet[v >> 12 & 63];
        code += kAlphabet[v >> 6 & 63];
        code += kAlphabet[v & 63];
    }
    // One byte left over gives two characters and two give three; the missing bits are zero.
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        code += kAlphabet[v >> 18 & 63];
        code += kAlphabet[v >> 12 & 63];
        if (rest == 2)
            code += kAlphabet[v >> 6 & 63];
    }
    return code;
}

} // namespace

std::string TaskLinkCode(const Task& task) {
    std::string text = task.maximize ? "max" : "min";
    for (const std::string* field :
         {&task.objective, &task.x0, &task.y0, &task.accuracy, &task.constant}) {
        text += '\n';
        text += *field;
    }
    // The constraints come last because their number varies, while the six lines before them have
    // fixed places. An empty field still takes its line.
    for (const std::string& line : task.constraints) {
        text += '\n';
        text += line;
    }
    return LinkBase64(text);
}

std::string SheetTaskLink(std::string_view page, const Task& task) {
    std::string link(page);
    link += "#zad=";
    link += TaskLinkCode(task);
    link += "&provjeri";
    return link;
}

std::optional<std::string> PageAddressOfText(std::string_view text) {
    const std::string_view address = text.substr(0, text.find('#'));
    const bool web = address.starts_with("http://") || address.starts_with("https://");
    if (!web || address.size() <= 8)
        return std::nullopt;
    for (const char c : address) {
        // Refuses blanks, control characters and bytes outside ASCII; through the cast the latter
        // compare as 128 and above, not as negative.
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 127)
            return std::nullopt;
    }
    return std::string(address);
}

std::string PageAddressRefusal(std::string_view text) {
    return "Adresa stranice \"" + std::string(text) +
           "\" mora pocinjati sa http:// ili https:// i biti bez razmaka.";
}

} // namespace gradijent

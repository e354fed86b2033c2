/*
 * Rewrites text so that control characters reach a terminal as visible escapes. VisibleText walks
 * the bytes, asks Utf8Length how far a multi-byte character goes and lets AppendEscaped spell out
 * what must not pass raw. VisibleJson is a separate pass using JSON's own escapes; it expects
 * finished JSON, since it leaves other bytes, line breaks included, as they are.
 */
#include "cli/terminal_text.hpp"

#include "storage/text_file.hpp"

namespace gradijent {

namespace {

// The high half of the byte picks the first digit and the low half the second: 27 is 1 and 11,
// written \x1b.
void AppendEscaped(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0f];
}

// The length of the valid UTF-8 sequence at i (2 to 4), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // 0xc0 and 0xc1 could start only overlong forms, and leads from 0xf5 up lie beyond Unicode, so
    // they get 0, as does a continuation byte in this place.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        // A continuation byte has 10 as its top two bits, which the mask 0xc0 isolates.
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) {
            AppendEscaped(out, byte);
            ++i;
            continue;
        }
        if (byte < 0x80) {
            out += text[i++];
            continue;
        }
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            // A lone byte: a terminal in an 8-bit mode reads 0x80 to 0x9f as controls.
            if (byte <= 0x9f) {
                AppendEscaped(out, byte);
            } else {
                out += text[i];
            }
            // Just one byte is consumed, so those after a broken lead are judged on their own: a
            // text ending in 0xe2 0x82 keeps 0xe2 and shows \x82.
            ++i;
            continue;
        }
        // Reading text[i + 1] is within bounds: a 0xc2 lead with a nonzero length has its second
        // byte. Both bytes are escaped, so U+0085 shows as \xc2\x85.
        const bool c1 = byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        for (std::size_t k = 0; k < length; ++k) {
            if (c1) {
                AppendEscaped(out, static_cast<unsigned char>(text[i + k]));
            } else {
                out += text[i + k];
            }
        }
        i += length;
    }
    return out;
}

void WriteMessageLines(std::string_view text, std::ostream& out) {
    // Splitting comes before escaping, because VisibleText would turn the line breaks themselves
    // into \x0a or \x0d.
    for (const std::string& line : SplitLines(text)) {
        out << VisibleText(line) << '\n';
    }
}

std::string VisibleJson(std::string_view json) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<unsigned char>(json[i]);
        unsigned code = 0x100; // none
        if (byte == 0x7f) {
            code = byte;
        } else if (byte == 0xc2 && i + 1 < json.size() &&
                   static_cast<unsigned char>(json[i + 1]) <= 0x9f &&
                   static_cast<unsigned char>(json[i + 1]) >= 0x80) {
            code = static_cast<unsigned char>(json[++i]);
        }
        if (code == 0x100) {
            out += json[i];
            continue;
        }
        out += "\\u00";
        out += kHex[code >> 4];
        out += kHex[code & 0x0f];
    }
    return out;
}

} // namespace gradijent

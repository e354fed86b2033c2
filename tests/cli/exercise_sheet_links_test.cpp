// The student sheet's links: with --page every task has its link printed under it and a QR
// code beside it that a phone reads as the same link; the link carries the task in the
// short form the page reads; without --page the sheet has neither.

#include "cli_directory.hpp"
#include "run_command.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

namespace gradijent::test {
namespace {

constexpr const char* kPage = "http://127.0.0.1:8080/gradijent/";

CommandResult LinkCli(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    return RunCommand(GRADIJENT_CLI_PATH, args, dir.string());
}

// The sheet's text with its lines joined, so a link cut at the frame's edge reads whole.
std::string JoinedSheetText(const std::filesystem::path& pdf) {
    const CommandResult result = RunCommand("/usr/bin/pdftotext", {pdf.string(), "-"});
    EXPECT_EQ(result.status, 0) << result.err;
    std::string text = result.out;
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

// Every QR code on the sheet's pages as zbarimg reads them from a 150 dpi picture.
std::multiset<std::string> QrTexts(const std::filesystem::path& pdf,
                                   const std::filesystem::path& dir) {
    const CommandResult pictures = RunCommand(
        "/usr/bin/pdftoppm", {"-r", "150", "-png", pdf.string(), (dir / "strana").string()});
    EXPECT_EQ(pictures.status, 0) << pictures.err;
    std::vector<std::string> args = {"-q", "--raw"};
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("strana"))
            args.push_back(entry.path().string());
    }
    const CommandResult read = RunCommand("/usr/bin/zbarimg", args);
    std::multiset<std::string> texts;
    std::istringstream lines(read.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            texts.insert(line);
    }
    return texts;
}

std::string Base64UrlDecoded(const std::string& code) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string bytes;
    unsigned value = 0;
    int bits = 0;
    for (const char c : code) {
        const std::size_t digit = alphabet.find(c);
        EXPECT_NE(digit, std::string::npos) << code;
        value = value << 6 | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>(value >> bits & 0xff);
        }
    }
    return bytes;
}

// The short form: the sense, the objective, X0, Y0, the accuracy, K, the constraints.
std::string ShortFormOf(const nlohmann::json& item) {
    std::string text = item["maximize"].get<bool>() ? "max" : "min";
    for (const char* key : {"objective", "x0", "y0", "accuracy", "constant"})
        text += "\n" + item[key].get<std::string>();
    for (const nlohmann::json& line : item["constraints"])
        text += "\n" + line.get<std::string>();
    return text;
}

class ExerciseSheetLinks : public CliDirectory {};

TEST_F(ExerciseSheetLinks, EveryTaskHasItsLinkAndAQrCodeOfIt) {
    const CommandResult result = LinkCli({"exercises", "--count", "7", "--seed", "2026", "--page",
                                          std::string(kPage) + "#stari", "--out", "set", "--json"},
                                         dir_);
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    ASSERT_EQ(summary.size(), 7u);
    const std::string text = JoinedSheetText(dir_ / "set" / "zadaci.pdf");
    EXPECT_EQ(text.find("2026"), std::string::npos) << "the seed is on the student sheet";
    EXPECT_EQ(text.find("sjeme"), std::string::npos);
    EXPECT_EQ(text.find("#stari"), std::string::npos) << "the given fragment is dropped";

    // The links in the order of the tasks, each the task of its summary line.
    const std::regex linkPattern(std::string(kPage) + "#zad=([A-Za-z0-9_-]+)&provjeri");
    std::vector<std::string> links;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), linkPattern);
         it != std::sregex_iterator(); ++it) {
        ASSERT_LT(links.size(), summary.size());
        const nlohmann::json& item = summary[links.size()];
        const std::size_t block = text.find("Zadatak " + item["name"].get<std::string>());
        EXPECT_TRUE(block != std::string::npos && block >= at &&
                    block < static_cast<std::size_t>(it->position()))
            << "the link of " << item["name"] << " is not under its task";
        at = static_cast<std::size_t>(it->position());
        EXPECT_EQ(Base64UrlDecoded((*it)[1].str()), ShortFormOf(item)) << item["name"];
        links.push_back(it->str());
    }
    ASSERT_EQ(links.size(), summary.size()) << text;
    EXPECT_EQ(std::set<std::string>(links.begin(), links.end()).size(), links.size());

    const std::multiset<std::string> codes = QrTexts(dir_ / "set" / "zadaci.pdf", dir_);
    EXPECT_EQ(codes, std::multiset<std::string>(links.begin(), links.end()));

    // The key is for the teacher: no links there.
    EXPECT_EQ(JoinedSheetText(dir_ / "set" / "rjesenja.pdf").find("#zad="), std::string::npos);
}

TEST_F(ExerciseSheetLinks, WithoutThePageTheSheetHasNoLinkAndNoCode) {
    const CommandResult result =
        LinkCli({"exercises", "--count", "3", "--seed", "2026", "--out", "set"}, dir_);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string text = JoinedSheetText(dir_ / "set" / "zadaci.pdf");
    EXPECT_NE(text.find("Zadatak v03"), std::string::npos) << text;
    EXPECT_EQ(text.find("#zad="), std::string::npos);
    EXPECT_EQ(text.find("QR"), std::string::npos);
    EXPECT_TRUE(QrTexts(dir_ / "set" / "zadaci.pdf", dir_).empty());
}

} // namespace
} // namespace gradijent::test

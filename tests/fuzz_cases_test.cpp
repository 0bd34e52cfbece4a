// The fuzzers' seeds (the golden sessions' inputs, the word lists of the
// tests and the game's own) and every input they ever found at fault,
// replayed through the same checks on each run of the suite.
#include "console/console.h"
#include "game/game_loop.h"
#include "test_support.h"
#include "transcript_check.h"
#include "word_list_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pendu {
namespace {

// The files of a folder whose names end as given; hidden files aside.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir,
                                           std::string_view ending) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(dir)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name[0] != '.' && name.ends_with(ending)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

std::vector<std::filesystem::path> fuzzCases() {
    std::vector<std::filesystem::path> cases = filesIn(PENDU_GOLDEN_DIR, ".in");
    for (std::filesystem::path& regression : filesIn(PENDU_FUZZ_REGRESSIONS_DIR, "")) {
        cases.push_back(std::move(regression));
    }
    return cases;
}

TEST(FuzzCases, EveryKnownInputPassesTheTranscriptCheck) {
    const std::vector<std::filesystem::path> cases = fuzzCases();
    ASSERT_FALSE(cases.empty());
    for (const std::filesystem::path& path : cases) {
        std::ifstream file(path, std::ios::binary);
        const std::string input{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(fuzz::checkSession(input), "") << path;
    }
}

TEST(FuzzCases, EveryKnownWordListPassesTheWordListCheck) {
    std::vector<std::filesystem::path> lists = filesIn(PENDU_GOLDEN_DIR "/solo", ".txt");
    lists.push_back(PENDU_WORD_LIST);
    for (std::filesystem::path& regression : filesIn(PENDU_WORD_LIST_REGRESSIONS_DIR, "")) {
        lists.push_back(std::move(regression));
    }
    for (const std::filesystem::path& path : lists) {
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(fuzz::checkWordList(bytes), "") << path;
    }
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? "(not found: " + from + ")"
                                   : text.replace(at, from.size(), to);
}

// A check that passes everything would make the fuzzer useless: it must
// reject each of these broken transcripts of a real session.
TEST(FuzzCases, TranscriptCheckRejectsBrokenTranscripts) {
    const std::string input = "ab\nc\na\nab\n\n";
    const std::string good = test::play(input, ScreenKind::Plain);
    ASSERT_EQ(fuzz::checkTranscript(input, good), "");

    const std::vector<std::string> broken = {
        replaced(good, "Plus que 10", "Plus que 9"),
        replaced(good, "La lettre a est correct", "La lettre b est correct"),
        replaced(good, "a _ \nVotre", "a b \nVotre"),
        replaced(good, "   ___\n", "   _#_\n"),
        replaced(good, "Bonne reponse !\n", ""),
        replaced(good, "Appuiyez", "Appuyez"),
        good + "x",
        good.substr(0, good.size() - 1),
    };
    for (const std::string& transcript : broken) {
        EXPECT_NE(fuzz::checkTranscript(input, transcript), "") << transcript;
    }
}

} // namespace
} // namespace pendu

// The words the game has for what went wrong with a file or a stream: its
// own French for each error a player meets, on every system (the values
// differ in Windows' C runtime), and the system's text for the rare others.
#include "error_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace pendu {
namespace {

struct ErrorCase : test::NamedCase {
    int error;
};

class PlayersErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(PlayersErrors, AreSaidInTheGamesOwnFrenchOnOneLineWithoutAccents) {
    const std::string text = errorText(GetParam().error);
    EXPECT_NE(text, std::strerror(GetParam().error));
    EXPECT_FALSE(text.empty());
    for (const char byte : text) {
        EXPECT_TRUE(byte >= ' ' && byte <= '~') << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PlayersErrors,
    testing::Values(ErrorCase{{"MissingFile"}, ENOENT}, ErrorCase{{"PathThroughAFile"}, ENOTDIR},
                    ErrorCase{{"Folder"}, EISDIR}, ErrorCase{{"NoPermission"}, EACCES},
                    ErrorCase{{"NotPermitted"}, EPERM}, ErrorCase{{"SymbolicLinkLoop"}, ELOOP},
                    ErrorCase{{"NameTooLong"}, ENAMETOOLONG}, ErrorCase{{"FullDisc"}, ENOSPC},
                    ErrorCase{{"FileTooLarge"}, EFBIG}, ErrorCase{{"ReadOnly"}, EROFS},
                    ErrorCase{{"ClosedStream"}, EBADF}, ErrorCase{{"BrokenPipe"}, EPIPE},
                    ErrorCase{{"InputOutput"}, EIO}, ErrorCase{{"NoSuchDevice"}, ENXIO},
                    ErrorCase{{"NoMemory"}, ENOMEM}, ErrorCase{{"TooManyOpenFiles"}, EMFILE}),
    test::caseName);

TEST(RareErrors, KeepTheSystemsText) {
    EXPECT_EQ(std::string(errorText(EXDEV)), std::strerror(EXDEV));
}

} // namespace
} // namespace pendu

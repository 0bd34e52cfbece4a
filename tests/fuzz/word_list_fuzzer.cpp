// libFuzzer target: any bytes, read as a word list.
#include "word_list_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken rule is printed and the process aborted, so libFuzzer keeps the input as a crash; any
// other input returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string error =
        pendu::fuzz::checkWordList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!error.empty()) {
        std::fprintf(stderr, "word list check failed: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}

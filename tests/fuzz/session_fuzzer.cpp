// libFuzzer target: any bytes, played as a whole session.
#include "transcript_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// A non-empty error from checkSession aborts, which libFuzzer records as a crash with its input;
// returning 0 lets the run go on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string error =
        pendu::fuzz::checkSession(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!error.empty()) {
        std::fprintf(stderr, "transcript check failed: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}

#pragma once

// What only POSIX systems do, beside the calls every system implements.
namespace pendu::platform {

// Makes freed large blocks go back to the system at once, so that the
// memory a long word leaves behind does not stay with the process.
void returnFreedLargeBlocks();

} // namespace pendu::platform

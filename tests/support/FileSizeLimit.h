#pragma once

namespace varko::test {

// A full disk for this process: no file may grow past the bytes, and a write
// beyond them fails (EFBIG) instead of raising SIGXFSZ. For the child of a
// death test only; it cannot be undone.
void LimitFileSize(long bytes);

}  // namespace varko::test

#pragma once
// A save that replaces a user's file whole or not at all. The new content is
// written to a temporary file in the same folder (that of the file a symbolic
// link names, so the link stays), flushed to the disk and renamed over the
// old file, which keeps its permissions. A full disk, a failed write or an
// interruption before the rename leave the old file as it was. A file or
// folder without write permission (for anyone, so also for the superuser) is
// refused as an editor refuses it. The temporary's name carries this
// computer's name and the process number and is cut to fit beside the longest
// legal name; temporaries left by a save of this computer killed midway go at
// the next save of the same file (a run lists a folder for them at its first
// save there only), those of other computers' saves into a shared folder stay.
// Names are code page 1251 texts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class ReplacingFile {
public:
    // Makes the temporary file; IsOpen() tells whether that worked.
    explicit ReplacingFile(std::string_view cp1251Path);
    // A save not committed removes its temporary file.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The temporary file, open for binary writing; null when it is not open.
    std::FILE* Stream() const { return file_; }
    // False when the bytes did not all reach the stream.
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }

    // Flushes, syncs and closes the temporary file and renames it over the
    // file. False when anything failed (then or before): the file stays as it
    // was, the temporary file is gone and Error() says why.
    bool Commit();
    // The reason of the failure, in the log's words; empty after success.
    const std::string& Error() const { return error_; }

private:
    void Fail(const std::string& what, int systemError);
    void Discard();

    std::string target_;     // the file replaced, as the system names it
    std::string temporary_;  // as the system names it
    std::string shownName_;  // as the caller named it, for messages
    std::FILE* file_ = nullptr;
    std::string error_;
    bool committed_ = false;
};

// A file-size limit (ulimit -f) then makes a write fail instead of ending the
// process; called once at start-up.
void IgnoreFileSizeSignal();

// A disk that takes only so many more bytes of saves: writes beyond them
// fail as on a full disk (ENOSPC). Negative: no such limit. For tests of the
// windows that save.
void SimulateFullDisk(std::int64_t bytesLeft);

// Appends the text to the end of the file (made when missing) whole or not at
// all: a write that fails part way is cut off again, so the file keeps what it
// held and no fragment. Costs the text alone, however long the file grows,
// and appends of other writers to the same file are kept. False with the
// reason, in the log's words, in error when the text was not appended.
bool AppendWhole(std::string_view cp1251Path, std::string_view text, std::string& error);

}  // namespace platform

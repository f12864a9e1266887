/*
 * Puts a save into trouble in one of four ways and checks that the old file survives and the
 * failure is reported. A scope object sets the trouble up and its destructor takes it back, so the
 * save has to run while the object lives and the checks after it is gone. The size limit holds for
 * the whole process, so any other file written during the scope meets it too.
 */
#include "tests/support/SaveTrouble.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"

namespace varko::test {

const char* NameOf(SaveTrouble trouble) {
    switch (trouble) {
    case SaveTrouble::FullDisk: return "full disk";
    case SaveTrouble::ReadOnlyFolder: return "read-only folder";
    case SaveTrouble::ReadOnlyFile: return "read-only file";
    case SaveTrouble::SizeLimit: return "size limit";
    }
    return "";
}

// Remembers what the destructor needs: the path and its old mode, or the old size limit.
SaveTroubleScope::SaveTroubleScope(SaveTrouble trouble, const std::string& osPath) : trouble_(trouble) {
    switch (trouble) {
    case SaveTrouble::FullDisk: platform::SimulateFullDisk(16); break;
    case SaveTrouble::ReadOnlyFolder:
    case SaveTrouble::ReadOnlyFile: {
        const std::filesystem::path path(osPath);
        // For "a/b.txt" this is the file itself or the folder "a"; a bare name has no parent, so
        // its folder is ".".
        changed_ = trouble == SaveTrouble::ReadOnlyFile ? osPath
                   : path.has_parent_path()             ? path.parent_path().string()
                                                        : ".";
        struct stat info;
        // Throws before anything is changed, since no destructor runs after a constructor that
        // throws.
        if (::stat(changed_.c_str(), &info) != 0) throw std::runtime_error("no " + changed_);
        // Keeps the permission bits, with setuid, setgid and sticky, and drops the file type, so
        // that chmod can take the value back.
        mode_ = info.st_mode & 07777;
        ::chmod(changed_.c_str(), trouble == SaveTrouble::ReadOnlyFile ? 0444 : 0555);
        break;
    }
    case SaveTrouble::SizeLimit: {
        // Must come before the limit: SIGXFSZ would otherwise end the process at the first write
        // past it. The destructor leaves this in place.
        platform::IgnoreFileSizeSignal();
        rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        sizeLimit_ = limit.rlim_cur;
        // Only the soft limit is lowered; a process without privileges may raise it again up to
        // the hard one.
        limit.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        break;
    }
    }
}

SaveTroubleScope::~SaveTroubleScope() {
    switch (trouble_) {
    case SaveTrouble::FullDisk: platform::SimulateFullDisk(-1); break;
    case SaveTrouble::ReadOnlyFolder:
    case SaveTrouble::ReadOnlyFile: ::chmod(changed_.c_str(), mode_); break;
    case SaveTrouble::SizeLimit: {
        rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(sizeLimit_);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        break;
    }
    }
}

int TemporaryFiles(const std::string& osFolder) {
    int n = 0;
    // With an error code, a folder that cannot be opened gives an empty range and a count of 0
    // instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(osFolder, error))
        n += entry.path().filename().string().find(".~") != std::string::npos;
    return n;
}

void ExpectEachTroubleKeepsTheFile(const std::string& label, const std::string& osPath, const std::string& shownName,
                                   const std::function<std::string()>& save) {
    const std::filesystem::path path(osPath);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const std::string old = "old content, longer than the 16 bytes a troubled save may write\n";
    for (SaveTrouble trouble : kSaveTroubles) {
        // Written afresh in each round, and before the scope begins, while the file can still be
        // written.
        std::ofstream(osPath, std::ios::binary | std::ios::trunc) << old;
        std::string said;
        {
            SaveTroubleScope scope(trouble, osPath);
            said = save();
        }
        // A leftover temporary file counts as damage too, even when the old content is intact.
        const bool whole = ReadFileBytes(osPath) == old && TemporaryFiles(folder) == 0;
        const bool told = said.find(shownName) != std::string::npos;
        EXPECT_TRUE(whole) << label << ", " << NameOf(trouble) << ": " << ReadFileBytes(osPath).substr(0, 80);
        EXPECT_TRUE(told) << label << ", " << NameOf(trouble) << ": said \"" << said << "\"";
        if (std::getenv("VARKO_SAVE_TABLE"))
            std::printf("SAVE-TABLE | %s | %s | old file whole: %s | said so: %s\n",
                        platform::Cp1251ToUtf8(label).c_str(), NameOf(trouble),
                        whole ? "yes" : "NO", told ? "yes" : "NO");
    }
}

}  // namespace varko::test

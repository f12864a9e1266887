#pragma once
// The four ways the system refuses a save, arranged around one existing file
// for the time of a test's save, and what a refused save must leave: the old
// file as it was and no temporary file beside it.

#include <functional>
#include <string>

namespace varko::test {

enum class SaveTrouble { FullDisk, ReadOnlyFolder, ReadOnlyFile, SizeLimit };

inline constexpr SaveTrouble kSaveTroubles[] = {SaveTrouble::FullDisk, SaveTrouble::ReadOnlyFolder,
                                                SaveTrouble::ReadOnlyFile, SaveTrouble::SizeLimit};

const char* NameOf(SaveTrouble trouble);

// While it lives, a save over the file (named as the system names it) meets
// the trouble: a disk with 16 bytes left for saves, the file's folder or the
// file without write permission, or a file-size limit of 16 bytes for the
// process (SIGXFSZ ignored as the program ignores it).
class SaveTroubleScope {
public:
    SaveTroubleScope(SaveTrouble trouble, const std::string& osPath);
    ~SaveTroubleScope();
    SaveTroubleScope(const SaveTroubleScope&) = delete;
    SaveTroubleScope& operator=(const SaveTroubleScope&) = delete;

private:
    SaveTrouble trouble_;
    std::string changed_;  // the file or folder whose mode was taken
    unsigned mode_ = 0;
    unsigned long long sizeLimit_ = 0;
};

// Entries of the folder whose name holds ".~": temporary files of saves.
int TemporaryFiles(const std::string& osFolder);

// For each trouble: the file holds old bytes, the save runs under the
// trouble, and then the file must hold them still, no temporary file may lie
// beside it, and what the save said (its return: a message or log text) must
// name the file as shown. With VARKO_SAVE_TABLE set, a line per case goes
// to the standard output under the label.
void ExpectEachTroubleKeepsTheFile(const std::string& label, const std::string& osPath, const std::string& shownName,
                                   const std::function<std::string()>& save);

}  // namespace varko::test

#pragma once
// A folder list and a file list bound to it: choosing a folder shows its
// files that match the file list's mask.

#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/ListControls.h"

namespace toolkit {

// The names (without folder) of the files in a folder that match a mask,
// sorted; the mask's patterns are divided by ";" and match regardless of
// case ("*.txt;*.dat").
class FileListBox : public ListBox {
public:
    FileListBox(Control* parent, const std::string& name);
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& directory);
    const std::string& Mask() const { return mask_; }
    void SetMask(const std::string& mask);
    // The chosen file with its folder; empty when none is chosen.
    std::string FileName() const;
    // Reads the folder again.
    void Update();

private:
    std::string directory_;
    std::string mask_ = "*";
};

// The folders from the root down to the current one, then the current
// one's subfolders. A double click (or Enter, or the driver's choice) on
// one makes it the current folder, and the bound file list follows.
class DirectoryListBox : public ListBox {
public:
    DirectoryListBox(Control* parent, const std::string& name);
    const std::string& Directory() const { return directory_; }
    // False when there is no such folder (nothing changes).
    bool SetDirectory(const std::string& directory);
    void SetFileList(FileListBox* list);
    void Choose(int index) override;
    // The current folder changed.
    std::function<void()> OnChange;

private:
    std::string directory_;
    // The folder of each item.
    std::vector<std::string> paths_;
    FileListBox* fileList_ = nullptr;
};

}  // namespace toolkit

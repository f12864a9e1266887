#include "platform/ReplacingFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/TextEncoding.h"

namespace platform {

namespace {

// The file a chain of symbolic links ends at; the name itself when it is no
// link or the chain cannot be followed (a new file).
std::string FinalTarget(const std::string& osPath) {
    std::string path = osPath;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        char buffer[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer - 1);
        if (n <= 0) return path;
        std::string next(buffer, static_cast<std::size_t>(n));
        const std::size_t slash = path.find_last_of('/');
        if (next.front() != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
        path = next;
    }
    return path;
}

std::atomic<unsigned> temporaryCounter{0};
std::atomic<std::int64_t> diskBytesLeft{-1};

// The folder a file lies in, as the system names it.
std::string FolderOf(const std::string& osPath) {
    const std::size_t slash = osPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : osPath.substr(0, slash);
}

// Nobody may write it: no write permission bit at all (which holds for the
// superuser too) or none for us.
bool ReadOnly(const std::string& osPath) {
    struct stat info;
    if (::stat(osPath.c_str(), &info) != 0) return false;
    return (info.st_mode & 0222) == 0 || ::access(osPath.c_str(), W_OK) != 0;
}

// A temporary's name: "<name>.~<host>-<pid>-<n>", the name cut on a
// character so that the whole stays within the longest name a folder takes
// (a legal name of 250 bytes must still be savable). The host tells a save of
// this computer from one of another computer writing into a shared folder,
// whose process numbers mean nothing here.
constexpr std::size_t kNameMax = NAME_MAX;

std::string TemporaryName(const std::string& fileName, const std::string& suffix) {
    if (fileName.size() + suffix.size() <= kNameMax) return fileName + suffix;
    std::size_t keep = suffix.size() < kNameMax ? kNameMax - suffix.size() : 0;
    // Not inside a UTF-8 sequence.
    while (keep > 0 && (static_cast<unsigned char>(fileName[keep]) & 0xC0) == 0x80) --keep;
    return fileName.substr(0, keep) + suffix;
}

// This computer's name as its temporaries carry it: letters, digits, "." and
// "-", anything else "_", at most 64 bytes.
const std::string& HostTag() {
    static const std::string tag = [] {
        char buffer[256] = {};
        std::string host = ::gethostname(buffer, sizeof buffer - 1) == 0 ? buffer : "";
        if (host.size() > 64) host.resize(64);
        for (char& c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
        return host.empty() ? std::string("_") : host;
    }();
    return tag;
}

// The temporaries of saves of this computer whose process has ended (killed
// midway), by folder; those of running processes, of other computers and of
// names not made by this scheme stay. A folder is listed at a run's first
// save into it only: a run writing thousands of files into one folder would
// otherwise list it at each of them.
class StaleTemporaries {
public:
    // Removes those of the file, listing its folder first at the first save
    // there.
    void RemoveFor(const std::string& target) {
        const std::string folderName = FolderOf(target);
        struct stat info;
        if (::stat(folderName.c_str(), &info) != 0) return;
        const Folder folder{info.st_dev, info.st_ino};
        const std::size_t slash = target.find_last_of('/');
        const std::string folderPrefix = slash == std::string::npos ? "" : target.substr(0, slash + 1);
        const std::string fileName = target.substr(folderPrefix.size());
        std::vector<std::string> gone;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (listed_.insert(folder).second) List(folder, folderName);
            const auto found = stale_.find(folder);
            if (found == stale_.end()) return;
            std::vector<Leftover>& leftovers = found->second;
            // Made for this file: the same name comes out of its name.
            for (auto it = leftovers.begin(); it != leftovers.end();) {
                if (TemporaryName(fileName, it->suffix) == it->name) {
                    gone.push_back(std::move(it->name));
                    it = leftovers.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (const std::string& name : gone) ::unlink((folderPrefix + name).c_str());
    }

private:
    using Folder = std::pair<dev_t, ino_t>;
    struct Leftover {
        std::string name;
        std::string suffix;  // ".~<host>-<pid>-<n>"
    };

    void List(const Folder& folder, const std::string& folderName) {
        DIR* entries = ::opendir(folderName.c_str());
        if (entries == nullptr) return;
        const auto digits = [](std::string_view text) {
            return !text.empty() && text.size() < 10 &&
                   std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        const std::string host = HostTag();
        while (const dirent* entry = ::readdir(entries)) {
            const std::string_view name(entry->d_name);
            const std::size_t mark = name.rfind(".~");
            if (mark == std::string_view::npos) continue;
            const std::string_view rest = name.substr(mark + 2);
            const std::size_t counterDash = rest.rfind('-');
            if (counterDash == std::string_view::npos || counterDash == 0) continue;
            const std::size_t pidDash = rest.rfind('-', counterDash - 1);
            if (pidDash == std::string_view::npos || rest.substr(0, pidDash) != host) continue;
            const std::string_view pidText = rest.substr(pidDash + 1, counterDash - pidDash - 1);
            if (!digits(pidText) || !digits(rest.substr(counterDash + 1))) continue;
            const pid_t pid = static_cast<pid_t>(std::stol(std::string(pidText)));
            if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
            stale_[folder].push_back({std::string(name), std::string(name.substr(mark))});
        }
        ::closedir(entries);
    }

    std::mutex mutex_;
    std::set<Folder> listed_;
    std::map<Folder, std::vector<Leftover>> stale_;
};

StaleTemporaries staleTemporaries;

// The reason of a failed call in the user's words.
std::string Reason(int systemError) {
    switch (systemError) {
    case ENOSPC: return "на диске нет места";
    case EFBIG: return "превышен допустимый размер файла";
    case EDQUOT: return "превышена дисковая квота";
    case EACCES:
    case EPERM: return "нет доступа";
    case EROFS: return "файловая система только для чтения";
    case ENOENT: return "нет такой папки";
    case ENOTDIR: return "путь проходит не через папку";
    case EISDIR: return "это папка";
    case ENAMETOOLONG: return "слишком длинное имя";
    case EIO: return "ошибка ввода-вывода";
    default: return Utf8ToCp1251(std::strerror(systemError));
    }
}

}  // namespace

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void SimulateFullDisk(std::int64_t bytesLeft) { diskBytesLeft.store(bytesLeft < 0 ? -1 : bytesLeft); }

ReplacingFile::ReplacingFile(std::string_view cp1251Path)
    : target_(FinalTarget(ToOsPath(cp1251Path))), shownName_(cp1251Path) {
    if (ReadOnly(target_)) {
        Fail("Файл " + shownName_ + " доступен только для чтения, он не заменён", 0);
        return;
    }
    if (ReadOnly(FolderOf(target_))) {
        Fail("Папка файла " + shownName_ + " доступна только для чтения, файл не записан", 0);
        return;
    }
    staleTemporaries.RemoveFor(target_);
    // The folder of the target, so that the rename never crosses file systems.
    for (int attempt = 0; attempt < 100 && file_ == nullptr; ++attempt) {
        const std::size_t slash = target_.find_last_of('/');
        const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        temporary_ = target_.substr(0, nameStart) +
                     TemporaryName(target_.substr(nameStart), ".~" + HostTag() + "-" + std::to_string(::getpid()) +
                                                                  "-" + std::to_string(temporaryCounter++));
        const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            Fail("Не могу создать временный файл для " + shownName_, errno);
            temporary_.clear();
            return;
        }
        file_ = ::fdopen(fd, "wb");
        if (file_ == nullptr) {
            Fail("Не могу создать временный файл для " + shownName_, errno);
            ::close(fd);
            Discard();
            return;
        }
    }
    if (file_ == nullptr) {
        Fail("Не могу создать временный файл для " + shownName_, EEXIST);
        temporary_.clear();
        return;
    }
    struct stat old;
    if (::stat(target_.c_str(), &old) == 0) ::fchmod(::fileno(file_), old.st_mode & 07777);
}

ReplacingFile::~ReplacingFile() {
    if (!committed_) Discard();
}

bool ReplacingFile::Write(const void* data, std::size_t size) {
    if (file_ == nullptr) return false;
    if (size == 0) return true;
    const std::int64_t left = diskBytesLeft.load();
    if (left >= 0 && static_cast<std::uint64_t>(left) < size) {
        diskBytesLeft.store(0);
        (void)std::fwrite(data, 1, static_cast<std::size_t>(left), file_);
        if (error_.empty()) Fail("Ошибка записи в файл " + shownName_, ENOSPC);
        return false;
    }
    if (left >= 0) diskBytesLeft.store(left - static_cast<std::int64_t>(size));
    if (std::fwrite(data, 1, size, file_) == size) return true;
    if (error_.empty()) Fail("Ошибка записи в файл " + shownName_, errno);
    return false;
}

bool ReplacingFile::Commit() {
    if (committed_) return error_.empty();
    if (file_ == nullptr) {
        if (error_.empty()) Fail("Не могу создать временный файл для " + shownName_, 0);
        return false;
    }
    if (error_.empty() && std::ferror(file_) != 0) Fail("Ошибка записи в файл " + shownName_, errno);
    if (error_.empty() && std::fflush(file_) != 0) Fail("Ошибка записи в файл " + shownName_, errno);
    if (error_.empty() && ::fsync(::fileno(file_)) != 0) Fail("Ошибка записи в файл " + shownName_, errno);
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (error_.empty() && closed != 0) Fail("Ошибка записи в файл " + shownName_, errno);
    if (error_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0)
        Fail("Не могу заменить файл " + shownName_, errno);
    if (!error_.empty()) {
        Discard();
        return false;
    }
    committed_ = true;
    temporary_.clear();
    return true;
}

void ReplacingFile::Fail(const std::string& what, int systemError) {
    if (!error_.empty()) return;
    error_ = what;
    if (systemError != 0) error_ += ": " + Reason(systemError);
}

void ReplacingFile::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool AppendWhole(std::string_view cp1251Path, std::string_view text, std::string& error) {
    const std::string shown(cp1251Path);
    auto fail = [&](const std::string& what, int systemError) {
        error = what + ": " + Reason(systemError);
        return false;
    };
    const int fd = ::open(ToOsPath(cp1251Path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return fail("Не могу открыть файл " + shown, errno);
    struct stat before;
    if (::fstat(fd, &before) != 0) {
        const int cause = errno;
        ::close(fd);
        return fail("Не могу открыть файл " + shown, cause);
    }
    std::size_t done = 0;
    int cause = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            cause = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // A fragment goes again: the file ends where it ended.
    if (cause != 0 && done > 0) (void)::ftruncate(fd, before.st_size);
    if (::close(fd) != 0 && cause == 0) cause = errno;
    if (cause != 0) return fail("Ошибка записи в файл " + shown, cause);
    error.clear();
    return true;
}

}  // namespace platform

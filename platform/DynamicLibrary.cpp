#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

#include <utility>

#include "platform/TextEncoding.h"

namespace platform {

DynamicLibrary::~DynamicLibrary() { Release(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool DynamicLibrary::Load(std::string_view cp1251Path) {
    Release();
    error_.clear();
    std::string path = ToOsPath(cp1251Path);
    // dlopen searches the library path for a bare name; a file is meant.
    if (path.find('/') == std::string::npos) path = "./" + path;
    // Entries resolved at once, so a library that lacks a symbol it needs
    // fails here rather than in the middle of a call; its symbols stay its own.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? Utf8ToCp1251(why) : std::string("dlopen failed");
    }
    return handle_ != nullptr;
}

void* DynamicLibrary::Entry(const char* name) const {
    if (!handle_) return nullptr;
    return dlsym(handle_, name);
}

void DynamicLibrary::Release() {
    if (handle_) dlclose(std::exchange(handle_, nullptr));
}

}  // namespace platform

#pragma once
// A dynamic library loaded by path, its entries found by name, and released
// when the object goes. Names are code page 1251 texts, converted at this
// edge.

#include <string>
#include <string_view>

namespace platform {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    // Releases the library.
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;

    // Loads the library at the path, releasing one loaded before; false when
    // it cannot be loaded (Error() says why). A path without '/' is still
    // taken as a file of the current directory, never searched for.
    bool Load(std::string_view cp1251Path);
    bool IsLoaded() const { return handle_ != nullptr; }
    // The address of the exported entry, or null when there is none.
    void* Entry(const char* name) const;
    template <class Function>
    Function EntryAs(const char* name) const {
        return reinterpret_cast<Function>(Entry(name));
    }
    // Releases the library; the addresses of its entries are then invalid.
    void Release();
    // Why the last load failed, as the system says it.
    const std::string& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform

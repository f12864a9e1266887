/*
 * Compares two paths by what stat finds behind them, so a path that cannot be examined does not
 * even equal itself.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

#include <string>

#include "platform/TextEncoding.h"

namespace platform {

bool SameFile(std::string_view cp1251PathA, std::string_view cp1251PathB) {
    struct stat a, b;
    if (stat(ToOsPath(cp1251PathA).c_str(), &a) != 0 || stat(ToOsPath(cp1251PathB).c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace platform

#pragma once
// Model names, law texts and variable names become the names of folders and
// files below a base folder the caller chose. They come from users and from
// model files of other machines, so each passes through PathComponent: it can
// name nothing outside its folder and always fits the file system.

#include <string>
#include <string_view>

// A CP1251 text as one path component: "/", "\", ":" and control characters
// become "_", and the text is cut, on a character, to at most 255 bytes in
// its UTF-8 form on disk. An empty text, "." and ".." throw ModelError.
std::string PathComponent(std::string_view cp1251Text);
// False for the texts PathComponent refuses: empty, "." and "..".
bool IsPathComponent(std::string_view cp1251Text);

// folder, a separator and component (CP1251); no separator after a folder
// that ends in one, none before a component when folder is empty.
std::string JoinPath(const std::string& folder, const std::string& component);

#pragma once
// The layering of the source tree as a check: which folders a file may include from, and which
// files may include window headers. Folders of the engine build and run without a display and
// depend on each other in one direction only; windows sit above all of them.
#include <filesystem>
#include <string>
#include <vector>

// One line per break of the rules under a source root ("foundation/Box.cpp:3: ..."), sorted by
// file. Empty when the tree keeps its layers.
std::vector<std::string> LayeringViolations(const std::filesystem::path &sourceRoot);

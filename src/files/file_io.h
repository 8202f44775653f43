#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/descriptor.h"

namespace nestglow::files {

// A new, empty hidden file in the folder `directory` under a random name starting with
// `prefix` and ending in ".part", created without following links and never replacing
// a file; `file` is invalid when none could be made.
struct TemporaryFile {
  Descriptor file;
  std::string name;
};
TemporaryFile create_temporary(int directory, std::string_view prefix);

// True for exactly the names create_temporary makes with `prefix`.
bool is_temporary_name(std::string_view name, std::string_view prefix);

// Gives the finished file `temporary` of the folder `directory` the first of the names
// name_for(0), name_for(1), ... that no entry of the folder has (a file, a folder or a link,
// dangling or not); an entry is never replaced and a link is never followed. Answers the name,
// with the temporary name gone; or nothing, with the temporary file left where it was.
std::optional<std::string> place_without_replacing(int directory, const std::string& temporary,
                                                   const std::function<std::string(int number)>& name_for);

}  // namespace nestglow::files

#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "files/folder_name_request.h"
#include "shell/requests.h"

namespace nestglow::files {

// Shows the system's dialog for choosing several files to import; `done` gets
// the chosen files' paths, none when the user cancelled.
using ChooseFiles = std::function<void(std::function<void(std::vector<std::filesystem::path>)> done)>;

struct LockerServices {
  ChooseFolder choose_folder;
  ChooseFiles choose_files;
  shell::PostToLoop post;
  // Sends a download's progress to the page.
  shell::EmitEvent emit;
};

// The channel of a download's progress events: { receivedBytes }.
inline constexpr const char* kLockerProgressChannel = "locker-download-progress";

// The Music Locker's requests, for the main window; file work runs on threads
// of its own and no file content or path crosses to the page. A file is never
// written over: when its name is taken, it gets the first free numbered name
// ("{stem} (1){extension}", ...), and the answer gives the name written.
//  - locker_choose_folder: the folder dialog; the host holds the chosen folder
//    open, removes the temporary files an earlier run left in it, and answers
//    { handle, name } (an opaque id and the folder's name).
//  - locker_import_files (`handle`): the file dialog; copies each chosen file
//    (regular files only) into the folder under its locker file name and
//    answers { files: [{ name, fileName, sizeBytes }] } in the order chosen
//    (empty when cancelled). When one cannot be copied, the copies made so far
//    are removed and the import fails.
//  - locker_download (`handle`, `url`, `fileName`): downloads an http or https
//    link into the folder under the locker file name of `fileName`, with
//    progress events, and answers { fileName, sizeBytes }.
// One dialog at a time; another request while one is open is refused. When
// the registry goes (the program's end), the temporary files of writes still
// under way are removed.
void add_locker_requests(shell::RequestRegistry& registry, LockerServices services);

}  // namespace nestglow::files

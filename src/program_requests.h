#pragma once

#include <filesystem>
#include <functional>

#include "apps/app_requests.h"
#include "files/folder_name_request.h"
#include "files/locker_requests.h"
#include "net/runtime_port.h"
#include "shell/clipboard_request.h"
#include "shell/process_requests.h"
#include "shell/requests.h"
#include "shell/system_requests.h"
#include "shell/window.h"
#include "updater/settings.h"

namespace nestglow {

// What the program's requests act on.
struct ProgramServices {
  shell::WindowLookup windows;
  shell::ProcessControl process;
  shell::HandToSystem hand_to_system;
  // Puts text on the system clipboard (clipboard_write_text).
  shell::WriteClipboard write_clipboard;
  // The native folder dialog behind choose_folder_name.
  files::ChooseFolder choose_folder;
  // The native dialogs behind the Music Locker's folder choice and import.
  files::ChooseFolder choose_locker_folder;
  files::ChooseFiles choose_locker_files;
  shell::PostToLoop post;
  // Where the local model runtime listens on 127.0.0.1.
  int runtime_port = net::kRuntimePort;
  // Where save_download writes its files.
  std::filesystem::path download_folder;
  // Sends events to the page (a download's progress).
  shell::EmitEvent emit;
  // The release channel and key, and the running program file that an update replaces.
  updater::UpdaterSettings updater_settings;
  std::filesystem::path program_file;
  // The desktop behind the user's own tiles: applications, folders and the folder file.
  apps::AppServices apps;
  // Started with --automation: the requests only the tests send are registered too.
  bool automation = false;
};

// Registers every request the program answers: discover_obsidian_vaults for
// every window (read on a thread of its own, answered on the event loop); the window, process, updater,
// open_external, clipboard_write_text, save_download and choose_folder_name requests for the main window (save_download
// writes, and the updater fetches and installs, on threads of their own; an installed update restarts the program). The
// local model runtime's requests, also for the main window, are sent on a thread of their own; so is the Music Locker's
// file work (locker_choose_folder, locker_import_files, locker_download, main window only). The tile requests
// (list_applications, launch_application, choose_tile_folder, open_folder) are for the main window and answer on the
// event loop. Under automation the tests' own requests are added (shell/automation_requests.h).
void add_program_requests(shell::RequestRegistry& registry, ProgramServices services);

}  // namespace nestglow

#pragma once

#include <memory>

#include "shell/backend.h"

namespace nestglow::shell {

// The GTK 3 + WebKitGTK backend. Returns nullptr, having shown nothing, when
// there is no display. When the web view cannot run, run() returns a failure
// status before the interface is ever shown.
std::unique_ptr<Backend> create_gtk_backend(int* argc, char*** argv, ShellConfig config, ContentSource content,
                                            RequestSink requests);

}  // namespace nestglow::shell

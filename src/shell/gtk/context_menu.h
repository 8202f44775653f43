#pragma once

#include <webkit2/webkit2.h>

namespace nestglow::shell {

// Keeps only the entries that act on text or the clipboard (copy, paste,
// spelling, input methods …), with separators only between entries.
void prune_context_menu(WebKitContextMenu* menu);

}  // namespace nestglow::shell

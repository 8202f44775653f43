#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "shell/requests.h"

namespace nestglow::shell {

// Puts plain UTF-8 text on the system clipboard.
using WriteClipboard = std::function<void(const std::string& text)>;

// The longest text the clipboard request takes, in bytes of UTF-8.
inline constexpr std::size_t kClipboardTextLimit = 1024 * 1024;

// clipboard_write_text (`text`), for the main window: puts the text on the
// system clipboard. Refused unless `text` is UTF-8 text of at most
// kClipboardTextLimit bytes without a NUL character (which would end the
// clipboard's text early).
void add_clipboard_request(RequestRegistry& registry, WriteClipboard write);

}  // namespace nestglow::shell

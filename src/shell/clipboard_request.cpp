/*
 * Registers clipboard_write_text for the main window. It checks the text argument against the byte
 * limit, then UTF-8 validity, then embedded NULs, and only then hands it to the injected writer
 * and answers success.
 */
#include "shell/clipboard_request.h"

#include "shell/arguments.h"
#include "vaults/unicode_text.h"

namespace nestglow::shell {

void add_clipboard_request(RequestRegistry& registry, WriteClipboard write) {
  registry.add("clipboard_write_text", Access::MainWindow,
               [write = std::move(write)](const nlohmann::json& args, const Respond& respond) {
                 const std::string& value = text_argument(args, "text");
                 // The length is checked first, so an oversized text is refused before it is
                 // scanned for UTF-8 or NUL characters.
                 if (value.size() > kClipboardTextLimit) return respond(Reply::failure("Text Is Too Long To Copy."));
                 if (!vaults::is_valid_utf8(value)) return respond(Reply::failure("Text Is Not Readable Text."));
                 // The clipboard's text ends at a NUL character, so a copy would be cut short there.
                 if (value.find('\0') != std::string::npos) {
                   return respond(Reply::failure("Text With A Null Character Cannot Be Copied."));
                 }
                 write(value);
                 respond(Reply::success());
               });
}

}  // namespace nestglow::shell

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace nestglow::files {

// Takes the next piece of a file's content; false stops the write.
using ChunkSink = std::function<bool(std::string_view chunk)>;

// Hands a file's content, piece by piece, to the sink; false when the content
// could not be had in full (the file is then not written).
using ContentSource = std::function<bool(const ChunkSink& sink)>;

// Writes a file named `name` straight inside the open folder `folder`: the
// content goes into a new hidden temporary file there (created without
// following links), is flushed to disk and then renamed to `name` in one step,
// replacing an entry of that name (a link planted there is replaced, never
// followed). A name that is not one plain entry name is refused. Answers the
// number of bytes written, or nothing when no file was written; the temporary
// file never stays behind.
std::optional<std::uint64_t> write_in_folder(int folder, std::string_view name, const ContentSource& source);

}  // namespace nestglow::files

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nestglow::files {

// A locker file name holds at most this many UTF-16 code units, and never more
// bytes than a file name may have.
inline constexpr std::size_t kLockerNameUnits = 110;
inline constexpr std::size_t kFileNameBytes = 255;

// Text as UTF-8 with every byte that is no part of a well-formed character
// replaced by U+FFFD, so a file system name can be answered as JSON text.
std::string readable_text(std::string_view bytes);

// The name a Music Locker file is written under: the safe form of
// "{now_ms}-{name}". < > : " / \ | ? * and control characters become "-", runs
// of white space one space, the ends are trimmed, and the name is cut to 110
// UTF-16 code units (and 255 bytes) without splitting a character.
std::string locker_file_name(std::int64_t now_ms, std::string_view name);

// The name a locker file is written under when `name` was taken `number`
// times: "{name}", "{stem} (1){extension}", ...; the stem is shortened (by
// whole characters) so the numbered name keeps to 110 UTF-16 code units and
// 255 bytes.
std::string numbered_locker_name(const std::string& name, int number);

// True for one plain entry name of a folder: UTF-8 text of 1 to 255 bytes, not
// "." or "..", with no "/" and no control character (NUL included).
bool is_plain_name(std::string_view name);

}  // namespace nestglow::files

#include "updater/program_swap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>

namespace nestglow::updater {

namespace {

constexpr std::size_t kTarBlock = 512;

bool is_elf(std::string_view bytes) { return bytes.starts_with("\x7f" "ELF"); }
bool is_gzip(std::string_view bytes) { return bytes.starts_with("\x1f\x8b"); }

std::optional<std::string> gunzip(std::string_view bytes) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    int status = Z_OK;
    char chunk[1 << 16];
    while (status == Z_OK && out.size() <= kMaxUnpackedBytes) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || out.size() > kMaxUnpackedBytes) return std::nullopt;
    return out;
}

std::string_view field(std::string_view header, std::size_t offset, std::size_t length) {
    std::string_view value = header.substr(offset, length);
    return value.substr(0, value.find('\0'));
}

std::optional<std::size_t> octal(std::string_view text) {
    std::size_t value = 0;
    bool any = false;
    for (const char c : text) {
        if (c == ' ') continue;
        if (c < '0' || c > '7') return std::nullopt;
        value = value * 8 + static_cast<std::size_t>(c - '0');
        any = true;
    }
    return any ? std::optional(value) : std::nullopt;
}

// The regular file whose last path component is `name`, in an uncompressed tar archive.
std::optional<std::string> file_in_tar(std::string_view tar, std::string_view name) {
    for (std::size_t at = 0; at + kTarBlock <= tar.size();) {
        const std::string_view header = tar.substr(at, kTarBlock);
        if (header.find_first_not_of('\0') == std::string_view::npos) return std::nullopt;
        const auto size = octal(field(header, 124, 12));
        if (!size || *size > tar.size() - at - kTarBlock) return std::nullopt;
        const char type = header[156];
        std::string path(field(header, 0, 100));
        if (field(header, 257, 5) == "ustar" && !field(header, 345, 155).empty()) {
            path = std::string(field(header, 345, 155)) + "/" + path;
        }
        const std::string_view base = std::string_view(path).substr(path.rfind('/') + 1);
        if ((type == '0' || type == '\0') && base == name) return std::string(tar.substr(at + kTarBlock, *size));
        at += kTarBlock + (*size + kTarBlock - 1) / kTarBlock * kTarBlock;
    }
    return std::nullopt;
}

bool write_all(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> program_from_download(std::string_view bytes, std::string_view program_name) {
    if (is_elf(bytes)) return std::string(bytes);
    if (!is_gzip(bytes)) return std::nullopt;
    const auto tar = gunzip(bytes);
    if (!tar) return std::nullopt;
    auto program = file_in_tar(*tar, program_name);
    if (!program || !is_elf(*program)) return std::nullopt;
    return program;
}

std::optional<std::string> replace_program_file(const std::filesystem::path& program, std::string_view contents) {
    std::string temporary_name = program.filename().string();
    temporary_name.insert(0, 1, '.');
    temporary_name.append("-update-XXXXXX");
    std::string temporary = (program.parent_path() / temporary_name).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return std::string(kInstallFailed);
    const bool written = write_all(fd, contents) && ::fchmod(fd, 0755) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), program.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return std::string(kInstallFailed);
    }
    return std::nullopt;
}

}  // namespace nestglow::updater

#include "vaults/vault_registry.h"

#include "vaults/unicode_text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace nestglow::vaults {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kMaxNesting = 128;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

DiscoveryResult failure(std::string_view message) {
    return DiscoveryResult{{}, std::string(message)};
}

fs::path registry_file_in(const fs::path& folder) {
    return folder / "obsidian" / "obsidian.json";
}

bool names_regular_file(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::is_regular_file(status);
}

std::optional<std::string> read_whole_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

// One JSON document and nothing but JSON white space after it; no comments, no byte order
// mark (the library would skip one), at most kMaxNesting levels of arrays and objects.
std::optional<json> parse_strict(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) return std::nullopt;
    bool too_deep = false;
    const json::parser_callback_t limit_nesting = [&too_deep](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= kMaxNesting) {
            too_deep = true;
            return false;
        }
        return true;
    };
    json value = json::parse(text.begin(), text.end(), limit_nesting,
                             /*allow_exceptions=*/false, /*ignore_comments=*/false);
    if (value.is_discarded() || too_deep) return std::nullopt;
    return value;
}

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// Position after `count` further components from `at`, each with its leading separators.
std::size_t skip_components(std::string_view path, std::size_t at, int count) {
    for (int i = 0; i < count; ++i) {
        while (at < path.size() && is_separator(path[at])) ++at;
        while (at < path.size() && !is_separator(path[at])) ++at;
    }
    return at;
}

bool equals_ascii_case_insensitive(std::string_view text, std::string_view upper) {
    return std::ranges::equal(text, upper, [](char a, char b) {
        return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
    });
}

// Length of the part of a path that names a root rather than a folder: a drive ("C:"),
// a share ("\\server\share"), or a device or verbatim prefix ("\\?\C:", "\\?\UNC\server\share").
std::size_t root_length(std::string_view path) {
    if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
        const std::size_t first_end = skip_components(path, 2, 1);
        const std::string_view first = path.substr(2, first_end - 2);
        if (first != "?" && first != ".") return skip_components(path, 2, 2);
        const std::size_t next_end = skip_components(path, first_end, 1);
        std::string_view next = path.substr(first_end, next_end - first_end);
        while (!next.empty() && is_separator(next.front())) next.remove_prefix(1);
        return equals_ascii_case_insensitive(next, "UNC") ? skip_components(path, next_end, 2) : next_end;
    }
    const bool drive_letter = path.size() >= 2 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive_letter && path[1] == ':' ? 2 : 0;
}

// The folder name a path ends in; nothing when it is empty, only a root, or ends in "..".
std::optional<std::string_view> last_component(std::string_view path) {
    std::optional<std::string_view> last;
    std::size_t at = root_length(path);
    while (at < path.size()) {
        const std::size_t start = at;
        while (at < path.size() && !is_separator(path[at])) ++at;
        const std::string_view component = path.substr(start, at - start);
        if (!component.empty() && component != ".") last = component;
        ++at;
    }
    if (!last || *last == "..") return std::nullopt;
    return last;
}

std::optional<Vault> vault_from(const std::string& id, const json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto path = entry.find("path");
    if (path == entry.end() || !path->is_string()) return std::nullopt;
    const auto component = last_component(path->get_ref<const std::string&>());
    if (!component) return std::nullopt;
    std::string name = trim_white_space(*component);
    if (name.empty()) return std::nullopt;
    return Vault{id, std::move(name)};
}

// Stable sort on the lower-case forms, compared byte by byte (std::string compares its
// bytes as unsigned values, a prefix first).
void sort_by_name(std::vector<Vault>& vaults) {
    std::vector<std::pair<std::string, Vault>> keyed;
    keyed.reserve(vaults.size());
    for (Vault& vault : vaults) keyed.emplace_back(to_lower(vault.name), std::move(vault));
    std::ranges::stable_sort(keyed, {}, &std::pair<std::string, Vault>::first);
    vaults.clear();
    for (auto& [key, vault] : keyed) vaults.push_back(std::move(vault));
}

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace

DiscoveryResult read_registry_text(std::string_view bytes) {
    const std::optional<json> document = parse_strict(bytes);
    if (!document) return failure(kRegistryNotJson);
    if (!document->is_object()) return {};
    const auto registered = document->find("vaults");
    if (registered == document->end() || !registered->is_object()) return {};

    // The parser keeps the last of repeated member names, and object members come out in
    // ascending byte order of their names.
    DiscoveryResult result;
    for (const auto& [id, entry] : registered->items()) {
        if (auto vault = vault_from(id, entry)) result.vaults.push_back(std::move(*vault));
    }
    sort_by_name(result.vaults);
    return result;
}

DiscoveryResult discover_vaults(const std::optional<std::string>& appdata) {
    if (!appdata || appdata->empty()) return failure(kAppDataMissing);
    const fs::path registry = registry_file_in(*appdata);
    if (!names_regular_file(registry)) return {};
    const std::optional<std::string> bytes = read_whole_file(registry);
    if (!bytes || !is_valid_utf8(*bytes)) return failure(kRegistryUnreadable);
    return read_registry_text(*bytes);
}

std::optional<std::string> locate_appdata() {
    if (auto appdata = environment("APPDATA")) return appdata;

    const std::optional<std::string> home = environment("HOME");
    std::optional<fs::path> config_home;
    if (const auto xdg = environment("XDG_CONFIG_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        config_home = *xdg;
    } else if (home) {
        config_home = fs::path(*home) / ".config";
    }
    if (!config_home) return std::nullopt;

    std::vector<fs::path> candidates{*config_home};
    if (home) {
        candidates.push_back(fs::path(*home) / ".var" / "app" / "md.obsidian.Obsidian" / "config");
        candidates.push_back(fs::path(*home) / "snap" / "obsidian" / "current" / ".config");
    }
    for (const fs::path& folder : candidates) {
        if (names_regular_file(registry_file_in(folder))) return folder.string();
    }
    return config_home->string();
}

json to_json(const std::vector<Vault>& vaults) {
    json list = json::array();
    for (const Vault& vault : vaults) list.push_back(json{{"id", vault.id}, {"name", vault.name}});
    return list;
}

}  // namespace nestglow::vaults

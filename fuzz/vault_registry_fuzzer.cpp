// libFuzzer target for the vault registry reader. Besides the sanitizers' own checks it
// holds the reader to three rules on every input:
//  - agreement with nlohmann-json on what is JSON, but for a byte order mark, a NUL byte
//    (which nlohmann-json takes for the end of the text), nesting beyond the limit and
//    numbers beyond the range of a double, where the reader is stricter or more lenient
//    on purpose;
//  - the vaults it lists are those of the same registry reduced to ids and paths;
//  - every listed name is a trimmed, non-empty plain folder name, in case-insensitive order.

#include "vaults/registry_json.h"
#include "vaults/unicode_text.h"
#include "vaults/vault_registry.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

using nlohmann::json;
using namespace nestglow::vaults;

void require(bool condition, const char* rule) {
  if (condition) return;
  std::fprintf(stderr, "broken rule: %s\n", rule);
  std::abort();
}

// Arrays and objects open at the deepest point, counted up to one beyond the limit.
int nesting(const json& value, int depth = 0) {
  if (!value.is_structured()) return depth;
  if (depth > kMaxNesting) return depth;
  int deepest = depth + 1;
  for (const json& element : value) deepest = std::max(deepest, nesting(element, depth + 1));
  return deepest;
}

// The registry with nothing but each vault's id and, when usable, its path.
std::string reduced_registry(const json& document) {
  json reduced = json::object();
  reduced["vaults"] = json::object();
  if (!document.is_object()) return reduced.dump();
  const auto registered = document.find("vaults");
  if (registered == document.end() || !registered->is_object()) return reduced.dump();
  for (const auto& [id, entry] : registered->items()) {
    json kept = json::object();
    if (entry.is_object()) {
      const auto path = entry.find("path");
      if (path != entry.end() && path->is_string()) kept["path"] = *path;
    }
    reduced["vaults"][id] = kept;
  }
  return reduced.dump();
}

void check_names(const std::vector<Vault>& vaults) {
  std::set<std::string> ids;
  for (std::size_t i = 0; i < vaults.size(); ++i) {
    const std::string& name = vaults[i].name;
    require(ids.insert(vaults[i].id).second, "ids are unique");
    require(!name.empty() && name != "." && name != "..", "a name is a plain folder name");
    require(name.find_first_of("/\\") == std::string::npos, "a name holds no separator");
    require(trim_white_space(name) == name, "a name is trimmed");
    if (i > 0) require(to_lower(vaults[i - 1].name) <= to_lower(name), "names in case-insensitive order");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const DiscoveryResult result = read_registry_text(bytes);

  if (!is_valid_utf8(bytes)) {
    require(result.error == std::string(kRegistryUnreadable), "text that is not UTF-8 is unreadable");
    return 0;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    require(result.error == std::string(kRegistryNotJson), "a raw NUL byte is not JSON");
    return 0;
  }
  json document;
  try {
    document = json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/true,
                           /*ignore_comments=*/false);
  } catch (const json::out_of_range&) {
    return 0;  // a number beyond the range of a double
  } catch (const json::parse_error&) {
    require(result.error == std::string(kRegistryNotJson), "what nlohmann-json refuses is not JSON");
    return 0;
  }
  if (bytes.starts_with("\xEF\xBB\xBF") || nesting(document) > kMaxNesting) {
    require(result.error == std::string(kRegistryNotJson), "a byte order mark or deep nesting is not JSON");
    return 0;
  }
  require(!result.error, "what nlohmann-json accepts is read");
  const DiscoveryResult reduced = read_registry_text(reduced_registry(document));
  require(!reduced.error && reduced.vaults == result.vaults, "the vaults are those of the ids and paths");
  check_names(result.vaults);
  return 0;
}

#include "vaults/registry_json.h"

#include "vaults/unicode_text.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace nestglow::vaults {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kLowSurrogateLast = 0xDFFF;

// A recursive-descent reader over the text. Every value is checked; only the members that
// lead to vault ids and paths are kept. Each open array or object costs one level of
// recursion, bounded by kMaxNesting.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::optional<std::vector<RegisteredVault>> document() {
    std::vector<RegisteredVault> vaults;
    const auto top_member = [&](const std::string& name) {
      if (name != "vaults") return value();
      vaults.clear();
      skip_white_space();
      return peek() == '{' ? vaults_object(vaults) : value();
    };
    skip_white_space();
    const bool read = peek() == '{' ? object(top_member) : value();
    skip_white_space();
    if (!read || at_ != text_.size()) return std::nullopt;
    return vaults;
  }

 private:
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  bool consume(char c) {
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  void skip_white_space() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++at_;
    }
  }

  // Consumes the opening bracket of an array or object, unless that would nest too deep.
  bool open() {
    if (depth_ == kMaxNesting) return false;
    ++depth_;
    ++at_;
    return true;
  }

  bool close(char bracket) {
    if (!consume(bracket)) return false;
    --depth_;
    return true;
  }

  bool value() {
    skip_white_space();
    switch (peek()) {
      case '{':
        return object([this](const std::string&) { return value(); });
      case '[':
        return array();
      case '"':
        return string(nullptr);
      case 't':
        return literal("true");
      case 'f':
        return literal("false");
      case 'n':
        return literal("null");
      default:
        return number();
    }
  }

  // An object starting at the current '{'; `on_member` reads each member's value, given
  // the member's name with white space before the value not yet skipped.
  template <class OnMember>
  bool object(OnMember&& on_member) {
    if (!open()) return false;
    skip_white_space();
    if (close('}')) return true;
    std::string name;
    while (true) {
      skip_white_space();
      if (!string(&name)) return false;
      skip_white_space();
      if (!consume(':') || !on_member(name)) return false;
      skip_white_space();
      if (consume(',')) continue;
      return close('}');
    }
  }

  bool array() {
    if (!open()) return false;
    skip_white_space();
    if (close(']')) return true;
    while (true) {
      if (!value()) return false;
      skip_white_space();
      if (consume(',')) continue;
      return close(']');
    }
  }

  bool vaults_object(std::vector<RegisteredVault>& vaults) {
    return object([&](const std::string& id) {
      skip_white_space();
      std::optional<std::string> path;
      if (!(peek() == '{' ? vault_object(path) : value())) return false;
      vaults.push_back({id, std::move(path)});
      return true;
    });
  }

  bool vault_object(std::optional<std::string>& path) {
    return object([&](const std::string& name) {
      if (name != "path") return value();
      skip_white_space();
      if (peek() != '"') {
        path.reset();
        return value();
      }
      std::string text;
      if (!string(&text)) return false;
      path = std::move(text);
      return true;
    });
  }

  // A string starting at the current '"', its unescaped content written to `out` when
  // given. Control characters must be escaped; escaped UTF-16 surrogates must pair up.
  bool string(std::string* out) {
    if (!consume('"')) return false;
    if (out != nullptr) out->clear();
    while (true) {
      const std::size_t run = at_;
      while (at_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"' || c == '\\' || c < 0x20) break;
        ++at_;
      }
      if (out != nullptr) out->append(text_.substr(run, at_ - run));
      if (consume('"')) return true;
      if (!consume('\\') || at_ >= text_.size()) return false;
      const char escaped = text_[at_++];
      char plain = '\0';
      switch (escaped) {
        case '"':
        case '\\':
        case '/':
          plain = escaped;
          break;
        case 'b':
          plain = '\b';
          break;
        case 'f':
          plain = '\f';
          break;
        case 'n':
          plain = '\n';
          break;
        case 'r':
          plain = '\r';
          break;
        case 't':
          plain = '\t';
          break;
        case 'u': {
          char32_t code_point = 0;
          if (!escaped_code_point(code_point)) return false;
          if (out != nullptr) append_utf8(*out, code_point);
          continue;
        }
        default:
          return false;
      }
      if (out != nullptr) *out += plain;
    }
  }

  // The code point of a "\u" escape whose four digits start at the current position,
  // with the low surrogate's escape that must follow a high surrogate.
  bool escaped_code_point(char32_t& code_point) {
    char32_t unit = 0;
    if (!hex4(unit)) return false;
    if (unit >= kLowSurrogateFirst && unit <= kLowSurrogateLast) return false;
    if (unit < kHighSurrogateFirst || unit >= kLowSurrogateFirst) {
      code_point = unit;
      return true;
    }
    char32_t low = 0;
    if (!consume('\\') || !consume('u') || !hex4(low)) return false;
    if (low < kLowSurrogateFirst || low > kLowSurrogateLast) return false;
    code_point = 0x10000 + ((unit - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst);
    return true;
  }

  bool hex4(char32_t& unit) {
    if (text_.size() - at_ < 4) return false;
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hex_value(text_[at_++]);
      if (digit < 0) return false;
      unit = (unit << 4) | static_cast<char32_t>(digit);
    }
    return true;
  }

  bool literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool digits() {
    const std::size_t start = at_;
    while (is_digit(peek())) ++at_;
    return at_ > start;
  }

  // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?, its value never taken.
  bool number() {
    consume('-');
    if (!consume('0') && !digits()) return false;
    if (consume('.') && !digits()) return false;
    if (consume('e') || consume('E')) {
      if (!consume('+')) consume('-');
      if (!digits()) return false;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

// Keeps the last of the members that share an id, in ascending byte order of the ids
// (std::string compares its bytes as unsigned values). The positions are sorted, not the
// members.
std::vector<RegisteredVault> last_of_each_id(std::vector<RegisteredVault> vaults) {
  std::vector<std::size_t> order(vaults.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::stable_sort(order, {}, [&vaults](std::size_t i) -> const std::string& { return vaults[i].id; });
  std::vector<RegisteredVault> unique;
  unique.reserve(vaults.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k + 1 < order.size() && vaults[order[k + 1]].id == vaults[order[k]].id) continue;
    unique.push_back(std::move(vaults[order[k]]));
  }
  return unique;
}

}  // namespace

std::optional<std::vector<RegisteredVault>> scan_registry(std::string_view text) {
  std::optional<std::vector<RegisteredVault>> vaults = Scanner(text).document();
  if (!vaults) return std::nullopt;
  return last_of_each_id(std::move(*vaults));
}

}  // namespace nestglow::vaults

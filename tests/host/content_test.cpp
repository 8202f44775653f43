/*
 * Tests the embedded interface bundle and the functions that serve it: ContentTable maps request
 * paths to embedded files, resolve_path picks a file by lookup order, percent_decode unescapes
 * paths, and media_type_for derives a type from the extension. The first test compares every file
 * under NESTGLOW_INTERFACE_DIST on disk with what the table serves, so the embedded files must
 * match the built bundle exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "content/content_table.h"

namespace nestglow::content {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the raw bytes, so the comparison with served bytes is exact.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ContentTable, ServesEveryBundleFileByteIdentical) {
  const fs::path dist = NESTGLOW_INTERFACE_DIST;
  const ContentTable table(interface_files());
  std::size_t files = 0;
  // Only regular files are counted; with each one served at its own path and the totals equal, the
  // table holds exactly the files in the folder.
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = fs::relative(entry.path(), dist).generic_string();
    const auto served = table.serve("/" + path);
    EXPECT_EQ(served.path, path);
    EXPECT_TRUE(served.bytes == read_file(entry.path())) << path;
    ++files;
  }
  EXPECT_EQ(files, interface_files().size());
}

TEST(ContentTable, UnknownPathsShowTheEntryPage) {
  const ContentTable table(interface_files());
  const auto entry = table.serve("/index.html");
  // The root, the empty path and any unknown path all fall back to index.html with the same bytes,
  // which lets a page route such as /settings load the entry page.
  for (const char* path : {"/", "", "/settings", "/settings/", "/assets/missing.js"}) {
    const auto served = table.serve(path);
    EXPECT_EQ(served.path, "index.html") << path;
    EXPECT_EQ(served.media_type, "text/html") << path;
    EXPECT_TRUE(served.bytes == entry.bytes) << path;
  }
}

TEST(ContentTable, DamagedDataIsAnError) {
  // Input that is not brotli data must make decompress throw std::runtime_error rather than return
  // bytes.
  const EmbeddedFile damaged{"index.html", "not brotli at all", 40};
  EXPECT_THROW(decompress(damaged), std::runtime_error);
}

// The cases show the order: the decoded path as given, then with .html added, then with
// /index.html added, one trailing slash ignored, else index.html. Decoding comes first, so %20 and
// %2F give a space and a slash, while a bare % stays; an empty segment, as in /docs//, falls back.
TEST(ResolvePath, FollowsTheLookupOrder) {
  const std::set<std::string, std::less<>> files{"index.html", "about.html", "about",   "docs/index.html",
                                                 "guide.html", "a b.js",     "x/y.css", "100%.txt"};
  const auto exists = [&](std::string_view path) { return files.contains(path); };
  const struct {
    const char* request;
    const char* resolved;
  } cases[] = {
      {"/", "index.html"},
      {"", "index.html"},
      {"/index.html", "index.html"},
      {"/about", "about"},
      {"/guide", "guide.html"},
      {"/guide/", "guide.html"},
      {"/docs", "docs/index.html"},
      {"/docs/", "docs/index.html"},
      {"/a%20b.js", "a b.js"},
      {"/x%2Fy.css", "x/y.css"},
      {"/100%.txt", "100%.txt"},
      {"/100%25.txt", "100%.txt"},
      {"//", "index.html"},
      {"/settings", "index.html"},
      {"/assets/missing.js", "index.html"},
      {"/docs//", "index.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve_path(c.request, exists), c.resolved) << c.request;
}

// A % not followed by two hex digits is kept as written, hex digits match in either case, and + is
// not turned into a space.
TEST(PercentDecode, KeepsMalformedEscapes) {
  const struct {
    const char* text;
    const char* decoded;
  } cases[] = {
      {"a%41b", "aAb"}, {"%e2%80%99", "\xe2\x80\x99"}, {"%", "%"}, {"%4", "%4"}, {"%zz", "%zz"}, {"50%", "50%"},
      {"+", "+"},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decode(c.text), c.decoded) << c.text;
}

// The extension match ignores case, as APP.JS shows; a name without a known extension, including
// one whose only dot is in a folder name, gets application/octet-stream.
TEST(MediaType, FollowsTheExtension) {
  const struct {
    const char* path;
    const char* type;
  } cases[] = {
      {"index.html", "text/html"},
      {"assets/index-Clp82CTw.css", "text/css"},
      {"assets/index-DO5AXCVx.js", "text/javascript"},
      {"assets/APP.JS", "text/javascript"},
      {"assets/manrope-latin-400-normal.woff2", "font/woff2"},
      {"assets/manrope-latin-400-normal.woff", "font/woff"},
      {"assets/moxi.png", "image/png"},
      {"assets/moxi.webp", "image/webp"},
      {"assets/photo.jpg", "image/jpeg"},
      {"assets/mark.svg", "image/svg+xml"},
      {"assets/data.bin", "application/octet-stream"},
      {"LICENSE", "application/octet-stream"},
      {"v1.2/readme", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(media_type_for(c.path), c.type) << c.path;
}

// Every embedded file must have a known type, so an asset with a new extension fails this test
// until media_type_for knows it.
TEST(ContentTable, ServedScriptsAndStylesCarryTheirTypes) {
  const ContentTable table(interface_files());
  for (const auto& file : interface_files()) {
    const auto served = table.serve("/" + std::string(file.path));
    EXPECT_EQ(served.media_type, media_type_for(file.path));
    EXPECT_NE(served.media_type, "application/octet-stream") << file.path;
  }
}

}  // namespace
}  // namespace nestglow::content

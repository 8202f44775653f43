// The interface keeps its own typed list of the requests it sends (interface/platform/requests.ts).
// These tests hold that list and the host's registry to the same requests, in both directions.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "support/files.h"
#include "support/program_registry.h"

namespace nestglow::shell {
namespace {

using Names = std::set<std::string, std::less<>>;

// Granted to the main window as the updater's and the process component's operations and as the
// window's read-only queries, though the page never sends them.
const Names kGrantedNeverSent = {
    "process_exit",        "updater_download",      "updater_install",       "window_title",        "window_inner_size",
    "window_outer_size",   "window_inner_position", "window_outer_position", "window_is_minimized", "window_is_visible",
    "window_is_decorated", "window_is_resizable",   "window_scale_factor",   "window_theme",
};

// Known to the host and refused to every window.
const Names kRefused = {"window_set_title", "window_set_position", "window_minimize", "window_close"};

// The wire names on the interface's list: each entry reads `key: request<Args, Answer>("name")`.
Names interface_requests() {
  const std::string list = test_support::read_file(NESTGLOW_REQUEST_LIST);
  const std::regex entry(R"re(:\s*request<)re");
  const std::regex name(R"re(>\(\s*"([^"]*)",?\s*\))re");
  Names names;
  for (auto found = std::sregex_iterator(list.begin(), list.end(), name); found != std::sregex_iterator(); ++found) {
    EXPECT_TRUE(names.insert((*found)[1]).second) << "listed twice: " << (*found)[1];
  }
  const auto entries = std::distance(std::sregex_iterator(list.begin(), list.end(), entry), std::sregex_iterator());
  EXPECT_EQ(static_cast<std::size_t>(entries), names.size()) << "an entry whose name was not read";
  return names;
}

TEST(RequestList, ReadsTheInterfacesList) {
  const Names names = interface_requests();
  EXPECT_TRUE(names.contains("discover_obsidian_vaults"));
  for (const auto& name : names) EXPECT_TRUE(std::regex_match(name, std::regex("[a-z]+(_[a-z]+)+"))) << name;
}

TEST(RequestList, TheHostGrantsTheMainWindowEveryRequestTheInterfaceSends) {
  const RequestRegistry registry = test_support::program_registry(false);
  for (const auto& name : interface_requests()) {
    EXPECT_EQ(registry.permission_for(kMainWindow, name), Permission::Allowed) << name;
  }
}

TEST(RequestList, EveryRequestTheHostKnowsIsSentByTheInterfaceOrAccountedFor) {
  const RequestRegistry registry = test_support::program_registry(false);
  const Names sent = interface_requests();
  for (const auto& name : registry.names()) {
    const bool accounted = sent.contains(name) || kGrantedNeverSent.contains(name) || kRefused.contains(name);
    EXPECT_TRUE(accounted) << name << " is registered but not on the interface's list";
  }
  for (const auto& name : kGrantedNeverSent) {
    EXPECT_EQ(registry.permission_for(kMainWindow, name), Permission::Allowed) << name;
    EXPECT_FALSE(sent.contains(name)) << name;
  }
  for (const auto& name : kRefused) EXPECT_EQ(registry.permission_for(kMainWindow, name), Permission::Refused) << name;
}

}  // namespace
}  // namespace nestglow::shell

#pragma once

namespace nestglow::shell {

// Counts the web content processes this program started that are still
// running. WebKit gives no signal when a closed page's process has ended.
int running_web_processes();

}  // namespace nestglow::shell

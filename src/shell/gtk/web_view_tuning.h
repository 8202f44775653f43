#pragma once

#include <webkit2/webkit2.h>

namespace nestglow::shell {

// Every setting that shapes how fast the web view starts and how much memory it
// keeps, in one place. The interface is one page served from memory: it never
// navigates, so browser caches only cost memory.

// Creates the web context for `data_manager` with the memory settings of the web
// and network processes. Call before any web view exists.
WebKitWebContext* new_tuned_web_context(WebKitWebsiteDataManager* data_manager);

// Applies the view settings: compositing (NESTGLOW_HARDWARE_ACCELERATION=
// always|never|auto, auto when unset) and the browser features the page needs not.
void tune_web_view_settings(WebKitSettings* settings);

}  // namespace nestglow::shell

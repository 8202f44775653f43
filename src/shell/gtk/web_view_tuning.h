#pragma once

#include <webkit2/webkit2.h>

namespace nestglow::shell {

// Every setting that shapes how fast the web view starts and how much memory it
// keeps, in one place. The interface is one page served from memory: it never
// navigates, so browser caches only cost memory.

// Creates the web context for `data_manager`, with the cache model of a viewer of
// one document: no memory cache of resources and no back-forward page cache.
WebKitWebContext* new_tuned_web_context(WebKitWebsiteDataManager* data_manager);

// Chooses how the view composites: on the GPU, or without OpenGL when it would run
// in software; NESTGLOW_HARDWARE_ACCELERATION=always|never|auto (auto when unset)
// overrides the choice.
void tune_web_view_settings(WebKitSettings* settings);

}  // namespace nestglow::shell

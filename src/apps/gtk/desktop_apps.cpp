/*
 * Talks to GIO and GTK for the tile requests: it lists the desktop's visible applications with
 * their icons, launches one by desktop entry id, and opens a folder with the default handler.
 * GObject references are held in unique_ptrs with an unref deleter, so every return path releases
 * them. Texts that are not UTF-8 become empty, so the JSON built from them can always be dumped.
 */
#include "apps/gtk/desktop_apps.h"

#include <gio/gdesktopappinfo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "vaults/unicode_text.h"

namespace nestglow::apps {

namespace {

using nlohmann::json;

constexpr int kIconPixels = 32;
// A larger picture is left out rather than sent to the page.
constexpr gsize kMaxIconBytes = 48 * 1024;

// Deleter for unique_ptr that drops one GObject reference and accepts null.
template <typename T>
struct GObjectUnref {
  void operator()(T* object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

std::string text_or_empty(const char* text) {
  // nlohmann-json refuses non-UTF-8 strings when dumping, so such texts become empty.
  return text != nullptr && vaults::is_valid_utf8(text) ? std::string(text) : std::string();
}

json icon_data(GAppInfo* info) {
  GIcon* icon = g_app_info_get_icon(info);
  GtkIconTheme* theme = gtk_icon_theme_get_default();
  if (icon == nullptr || theme == nullptr) return nullptr;
  // FORCE_SIZE asks the theme for the icon scaled to 32 pixels.
  GObjectPtr<GtkIconInfo> found(gtk_icon_theme_lookup_by_gicon(theme, icon, kIconPixels, GTK_ICON_LOOKUP_FORCE_SIZE));
  if (!found) return nullptr;
  GObjectPtr<GdkPixbuf> pixels(gtk_icon_info_load_icon(found.get(), nullptr));
  if (!pixels) return nullptr;
  gchar* png = nullptr;
  gsize size = 0;
  if (!gdk_pixbuf_save_to_buffer(pixels.get(), &png, &size, "png", nullptr, nullptr)) return nullptr;
  json data = nullptr;
  // A PNG over 48 KiB leaves the icon null; the PNG buffer is freed on both paths.
  if (size <= kMaxIconBytes) {
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(png), size);
    data = std::string("data:image/png;base64,") + encoded;
    g_free(encoded);
  }
  g_free(png);
  return data;
}

// The entry when it exists and the menu shows it.
GObjectPtr<GDesktopAppInfo> shown_entry(const std::string& app_id) {
  GObjectPtr<GDesktopAppInfo> info(g_desktop_app_info_new(app_id.c_str()));
  if (!info || !g_app_info_should_show(G_APP_INFO(info.get()))) return nullptr;
  return info;
}

}  // namespace

json list_installed_applications() {
  std::vector<json> apps;
  GList* all = g_app_info_get_all();
  for (GList* entry = all; entry != nullptr; entry = entry->next) {
    auto* info = G_APP_INFO(entry->data);
    const std::string id = text_or_empty(g_app_info_get_id(info));
    const std::string name = text_or_empty(g_app_info_get_display_name(info));
    // Skips entries the menu does not show, entries with no usable id or name, and entries that
    // are not desktop entries; the last test guards the G_DESKTOP_APP_INFO cast below.
    if (!g_app_info_should_show(info) || id.empty() || name.empty() || !G_IS_DESKTOP_APP_INFO(info)) continue;
    const std::string generic = text_or_empty(g_desktop_app_info_get_generic_name(G_DESKTOP_APP_INFO(info)));
    apps.push_back(json{{"id", id}, {"name", name}, {"genericName", generic}, {"icon", icon_data(info)}});
  }
  // Frees the list and drops the reference on every entry, skipped ones included.
  g_list_free_full(all, g_object_unref);
  // Names are case-folded and then collated for the locale. The stable sort keeps GIO's order for
  // equal names. Each comparison allocates and frees two folded copies.
  std::stable_sort(apps.begin(), apps.end(), [](const json& a, const json& b) {
    gchar* left = g_utf8_casefold(a["name"].get_ref<const std::string&>().c_str(), -1);
    gchar* right = g_utf8_casefold(b["name"].get_ref<const std::string&>().c_str(), -1);
    const bool before = g_utf8_collate(left, right) < 0;
    g_free(left);
    g_free(right);
    return before;
  });
  return json(std::move(apps));
}

std::optional<std::string> launch_installed_application(const std::string& app_id) {
  // Only entries the menu shows may be launched, so a hidden entry's id is answered as not
  // installed.
  const auto info = shown_entry(app_id);
  if (!info) return "This Application Is Not Installed.";
  GdkDisplay* display = gdk_display_get_default();
  // Without a display, the launch goes ahead with no launch context.
  GObjectPtr<GdkAppLaunchContext> context(display != nullptr ? gdk_display_get_app_launch_context(display) : nullptr);
  GError* error = nullptr;
  const bool started = g_app_info_launch(G_APP_INFO(info.get()), nullptr,
                                         context ? G_APP_LAUNCH_CONTEXT(context.get()) : nullptr, &error);
  // GIO's error text is dropped; the page only ever gets the fixed texts below.
  if (error != nullptr) g_error_free(error);
  if (!started) return "The Application Could Not Be Started.";
  return std::nullopt;
}

bool open_in_file_manager(const std::filesystem::path& folder) {
  GObjectPtr<GFile> file(g_file_new_for_path(folder.c_str()));
  // The path is turned into a file URI, so the program that handles that URI by default opens it.
  gchar* uri = g_file_get_uri(file.get());
  GdkDisplay* display = gdk_display_get_default();
  GObjectPtr<GdkAppLaunchContext> context(display != nullptr ? gdk_display_get_app_launch_context(display) : nullptr);
  GError* error = nullptr;
  const bool opened =
      g_app_info_launch_default_for_uri(uri, context ? G_APP_LAUNCH_CONTEXT(context.get()) : nullptr, &error);
  if (error != nullptr) g_error_free(error);
  g_free(uri);
  return opened;
}

}  // namespace nestglow::apps

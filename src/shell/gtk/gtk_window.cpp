#include "shell/gtk/gtk_window.h"

#include <cctype>
#include <string>

namespace nestglow::shell {

namespace {

// Longest wait for the window manager to carry out a change; a change it
// refuses (or a display without one) then answers all the same.
constexpr guint kSettleLimitMs = 2000;

}  // namespace

GtkShellWindow::GtkShellWindow(GtkWindow* window) : window_(window), alive_(window) {
  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&alive_));
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_event), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_window_event), this);
}

GtkShellWindow::~GtkShellWindow() {
  if (check_source_ != 0) g_source_remove(check_source_);
  if (limit_source_ != 0) g_source_remove(limit_source_);
  if (alive_ != nullptr) {
    g_signal_handlers_disconnect_by_data(alive_, this);
    g_object_remove_weak_pointer(G_OBJECT(alive_), reinterpret_cast<gpointer*>(&alive_));
  }
}

GdkWindowState GtkShellWindow::state() const {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  return gdk_window != nullptr ? gdk_window_get_state(gdk_window) : GdkWindowState{};
}

GdkRectangle GtkShellWindow::frame() const {
  GdkRectangle rect{0, 0, 0, 0};
  if (GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_))) {
    gdk_window_get_frame_extents(gdk_window, &rect);
  }
  return rect;
}

std::string GtkShellWindow::title() const {
  const char* text = gtk_window_get_title(window_);
  return text != nullptr ? text : "";
}

Size GtkShellWindow::inner_size() const {
  int width = 0;
  int height = 0;
  gtk_window_get_size(window_, &width, &height);
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  return {width * scale, height * scale};
}

Size GtkShellWindow::outer_size() const {
  const GdkRectangle rect = frame();
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  return {rect.width * scale, rect.height * scale};
}

Position GtkShellWindow::inner_position() const {
  int x = 0;
  int y = 0;
  if (GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_))) gdk_window_get_origin(gdk_window, &x, &y);
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  return {x * scale, y * scale};
}

Position GtkShellWindow::outer_position() const {
  const GdkRectangle rect = frame();
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  return {rect.x * scale, rect.y * scale};
}

bool GtkShellWindow::is_maximized() const { return gtk_window_is_maximized(window_); }
bool GtkShellWindow::is_fullscreen() const { return (state() & GDK_WINDOW_STATE_FULLSCREEN) != 0; }
bool GtkShellWindow::is_minimized() const { return (state() & GDK_WINDOW_STATE_ICONIFIED) != 0; }
bool GtkShellWindow::is_visible() const { return gtk_widget_get_visible(GTK_WIDGET(window_)); }
bool GtkShellWindow::is_decorated() const { return gtk_window_get_decorated(window_); }
bool GtkShellWindow::is_resizable() const { return gtk_window_get_resizable(window_); }
double GtkShellWindow::scale_factor() const { return gtk_widget_get_scale_factor(GTK_WIDGET(window_)); }

Theme GtkShellWindow::theme() const {
  GtkSettings* settings = gtk_widget_get_settings(GTK_WIDGET(window_));
  gboolean prefer_dark = FALSE;
  gchar* theme_name = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &theme_name, nullptr);
  std::string name = theme_name != nullptr ? theme_name : "";
  g_free(theme_name);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool dark = prefer_dark || name.ends_with("-dark") || name.ends_with(":dark");
  return dark ? Theme::Dark : Theme::Light;
}

void GtkShellWindow::center() {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  if (gdk_window == nullptr) return;
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(gdk_window), gdk_window);
  if (monitor == nullptr) return;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  GdkRectangle outer = frame();
  if (outer.width == 0 || outer.height == 0) gtk_window_get_size(window_, &outer.width, &outer.height);
  gtk_window_move(window_, area.x + (area.width - outer.width) / 2, area.y + (area.height - outer.height) / 2);
}

void GtkShellWindow::maximize() {
  wanted_maximized_ = true;
  gtk_window_maximize(window_);
}

void GtkShellWindow::unmaximize() {
  wanted_maximized_ = false;
  gtk_window_unmaximize(window_);
}

void GtkShellWindow::set_fullscreen(bool fullscreen) {
  wanted_fullscreen_ = fullscreen;
  if (fullscreen) {
    gtk_window_fullscreen(window_);
  } else {
    gtk_window_unfullscreen(window_);
  }
}

void GtkShellWindow::set_size(Size logical) {
  wanted_size_ = logical;
  gtk_window_resize(window_, logical.width, logical.height);
}
void GtkShellWindow::set_title(std::string_view title) { gtk_window_set_title(window_, std::string(title).c_str()); }
void GtkShellWindow::set_position(Position logical) { gtk_window_move(window_, logical.x, logical.y); }
void GtkShellWindow::minimize() { gtk_window_iconify(window_); }
void GtkShellWindow::close() { gtk_window_close(window_); }

bool GtkShellWindow::settled() const {
  if (wanted_fullscreen_ && is_fullscreen() != *wanted_fullscreen_) return false;
  if (wanted_maximized_ && is_maximized() != *wanted_maximized_) return false;
  if (wanted_size_) {
    int width = 0;
    int height = 0;
    gtk_window_get_size(window_, &width, &height);
    if (width != wanted_size_->width || height != wanted_size_->height) return false;
  }
  return true;
}

void GtkShellWindow::when_settled(std::function<void()> done) {
  waiting_.push_back(std::move(done));
  if (settled()) {
    settle();
  } else if (limit_source_ == 0) {
    limit_source_ = g_timeout_add(kSettleLimitMs, on_wait_limit, this);
  }
}

void GtkShellWindow::settle() {
  wanted_fullscreen_.reset();
  wanted_maximized_.reset();
  wanted_size_.reset();
  if (limit_source_ != 0) {
    g_source_remove(limit_source_);
    limit_source_ = 0;
  }
  auto done = std::move(waiting_);
  waiting_.clear();
  for (auto& callback : done) callback();
}

// The window's own handlers bring its state up to date after this one, so the
// check runs once they have.
gboolean GtkShellWindow::on_window_event(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<GtkShellWindow*>(self);
  if (!window->waiting_.empty() && window->check_source_ == 0) window->check_source_ = g_idle_add(on_check, self);
  return FALSE;
}

gboolean GtkShellWindow::on_check(gpointer self) {
  auto* window = static_cast<GtkShellWindow*>(self);
  window->check_source_ = 0;
  if (!window->waiting_.empty() && window->settled()) window->settle();
  return G_SOURCE_REMOVE;
}

gboolean GtkShellWindow::on_wait_limit(gpointer self) {
  auto* window = static_cast<GtkShellWindow*>(self);
  window->limit_source_ = 0;
  window->settle();
  return G_SOURCE_REMOVE;
}

}  // namespace nestglow::shell

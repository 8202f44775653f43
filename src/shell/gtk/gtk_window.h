#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <vector>

#include "shell/window.h"

namespace nestglow::shell {

// Window operations on a GtkWindow.
class GtkShellWindow final : public Window {
 public:
  explicit GtkShellWindow(GtkWindow* window);
  ~GtkShellWindow() override;
  GtkShellWindow(const GtkShellWindow&) = delete;
  GtkShellWindow& operator=(const GtkShellWindow&) = delete;

  std::string title() const override;
  Size inner_size() const override;
  Size outer_size() const override;
  Position inner_position() const override;
  Position outer_position() const override;
  bool is_maximized() const override;
  bool is_fullscreen() const override;
  bool is_minimized() const override;
  bool is_visible() const override;
  bool is_decorated() const override;
  bool is_resizable() const override;
  double scale_factor() const override;
  Theme theme() const override;

  void center() override;
  void maximize() override;
  void unmaximize() override;
  void set_fullscreen(bool fullscreen) override;
  void set_size(Size logical) override;
  void set_title(std::string_view title) override;
  void set_position(Position logical) override;
  void minimize() override;
  void close() override;
  void when_settled(std::function<void()> done) override;

 private:
  GdkWindowState state() const;
  GdkRectangle frame() const;

  // Whether the window shows every change asked of it since the last settling.
  bool settled() const;
  void settle();
  static gboolean on_window_event(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_check(gpointer self);
  static gboolean on_wait_limit(gpointer self);

  GtkWindow* window_;
  GtkWindow* alive_;  // cleared by GLib when the window is finalized
  std::optional<bool> wanted_fullscreen_;
  std::optional<bool> wanted_maximized_;
  std::optional<Size> wanted_size_;  // logical pixels
  std::vector<std::function<void()>> waiting_;
  guint check_source_ = 0;
  guint limit_source_ = 0;
};

}  // namespace nestglow::shell

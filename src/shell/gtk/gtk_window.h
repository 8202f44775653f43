#pragma once

#include <gtk/gtk.h>

#include "shell/window.h"

namespace nestglow::shell {

// Window operations on a GtkWindow.
class GtkShellWindow final : public Window {
 public:
  explicit GtkShellWindow(GtkWindow* window) : window_(window) {}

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

 private:
  GdkWindowState state() const;
  GdkRectangle frame() const;

  GtkWindow* window_;
};

}  // namespace nestglow::shell

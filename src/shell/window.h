#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nestglow::shell {

struct Size {
  int width = 0;
  int height = 0;
};

struct Position {
  int x = 0;
  int y = 0;
};

enum class Theme { Light, Dark };

// A window of the shell. Sizes and positions read back are physical pixels
// (logical pixels × scale factor); set_size takes logical pixels.
class Window {
 public:
  virtual ~Window() = default;

  virtual std::string title() const = 0;
  virtual Size inner_size() const = 0;
  virtual Size outer_size() const = 0;
  virtual Position inner_position() const = 0;
  virtual Position outer_position() const = 0;
  virtual bool is_maximized() const = 0;
  virtual bool is_fullscreen() const = 0;
  virtual bool is_minimized() const = 0;
  virtual bool is_visible() const = 0;
  virtual bool is_decorated() const = 0;
  virtual bool is_resizable() const = 0;
  virtual double scale_factor() const = 0;
  virtual Theme theme() const = 0;

  virtual void center() = 0;
  virtual void maximize() = 0;
  virtual void unmaximize() = 0;
  virtual void set_fullscreen(bool fullscreen) = 0;
  virtual void set_size(Size logical) = 0;
  virtual void set_title(std::string_view title) = 0;
  virtual void set_position(Position logical) = 0;
  virtual void minimize() = 0;
  virtual void close() = 0;

  // Calls `done` once the window has carried out the full-screen, maximize
  // and size changes asked of it so far (a window manager applies them some
  // time after they are asked for), or once it has stopped waiting for them.
  virtual void when_settled(std::function<void()> done) = 0;
};

// Finds a window by its label; nullptr when there is none.
using WindowLookup = std::function<Window*(std::string_view label)>;

}  // namespace nestglow::shell

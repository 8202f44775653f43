#include "shell/window_requests.h"

#include <cmath>
#include <string>

#include "shell/arguments.h"

namespace nestglow::shell {

namespace {

using nlohmann::json;

// Largest size a window may be given, in logical pixels.
constexpr double kMaxLogicalExtent = 32768;

Window& window_for(const WindowLookup& windows, const json& args) {
  const json* label = find_argument(args, "label");
  if (label == nullptr || !label->is_string()) throw ArgumentError("Missing Window Label.");
  Window* window = windows(label->get<std::string>());
  if (window == nullptr) throw ArgumentError("Unknown Window: " + label->get<std::string>() + ".");
  return *window;
}

int extent(const json& args, const char* name) {
  const double number = number_argument(args, name);
  if (!std::isfinite(number) || number < 1 || number > kMaxLogicalExtent) {
    throw ArgumentError("Window Size Out Of Range: " + std::string(name) + ".");
  }
  return static_cast<int>(std::lround(number));
}

int coordinate(const json& args, const char* name) {
  const double number = number_argument(args, name);
  if (!std::isfinite(number) || std::abs(number) > kMaxLogicalExtent) {
    throw ArgumentError("Window Position Out Of Range: " + std::string(name) + ".");
  }
  return static_cast<int>(std::lround(number));
}

json size_json(Size size) { return {{"width", size.width}, {"height", size.height}}; }
json position_json(Position position) { return {{"x", position.x}, {"y", position.y}}; }

using Operation = std::function<json(Window&, const json& args)>;

// Whether the answer waits until the window has carried the change out, so a
// request sent after it meets the window in its new state.
enum class Answer { AtOnce, WhenSettled };

RequestHandler window_handler(WindowLookup windows, Operation operation, Answer answer) {
  return [windows = std::move(windows), operation = std::move(operation), answer](const json& args,
                                                                                  const Respond& respond) {
    Window& window = window_for(windows, args);
    json value = operation(window, args);
    if (answer == Answer::AtOnce) {
      respond(Reply::success(std::move(value)));
    } else {
      window.when_settled([respond, value = std::move(value)] { respond(Reply::success(value)); });
    }
  };
}

void add_query(RequestRegistry& registry, const WindowLookup& windows, std::string name, Operation operation) {
  registry.add(std::move(name), Access::MainWindow, window_handler(windows, std::move(operation), Answer::AtOnce));
}

}  // namespace

void add_window_requests(RequestRegistry& registry, WindowLookup windows) {
  const auto add = [&](std::string name, Operation operation) {
    add_query(registry, windows, std::move(name), std::move(operation));
  };
  const auto add_settling = [&](std::string name, Operation operation) {
    registry.add(std::move(name), Access::MainWindow,
                 window_handler(windows, std::move(operation), Answer::WhenSettled));
  };
  const auto add_refused = [&](std::string name, Operation operation) {
    registry.add(std::move(name), Access::Refused, window_handler(windows, std::move(operation), Answer::AtOnce));
  };

  add("window_is_maximized", [](Window& w, const json&) -> json { return w.is_maximized(); });
  add("window_is_fullscreen", [](Window& w, const json&) -> json { return w.is_fullscreen(); });
  add("window_center", [](Window& w, const json&) -> json {
    w.center();
    return nullptr;
  });
  add_settling("window_maximize", [](Window& w, const json&) -> json {
    w.maximize();
    return nullptr;
  });
  add_settling("window_unmaximize", [](Window& w, const json&) -> json {
    w.unmaximize();
    return nullptr;
  });
  add_settling("window_set_fullscreen", [](Window& w, const json& args) -> json {
    w.set_fullscreen(flag_argument(args, "fullscreen"));
    return nullptr;
  });
  add_settling("window_set_size", [](Window& w, const json& args) -> json {
    w.set_size(Size{extent(args, "width"), extent(args, "height")});
    return nullptr;
  });

  add_refused("window_set_title", [](Window& w, const json& args) -> json {
    w.set_title(text_argument(args, "title"));
    return nullptr;
  });
  add_refused("window_set_position", [](Window& w, const json& args) -> json {
    w.set_position(Position{coordinate(args, "x"), coordinate(args, "y")});
    return nullptr;
  });
  add_refused("window_minimize", [](Window& w, const json&) -> json {
    w.minimize();
    return nullptr;
  });
  add_refused("window_close", [](Window& w, const json&) -> json {
    w.close();
    return nullptr;
  });
}

void add_window_queries(RequestRegistry& registry, const WindowLookup& windows) {
  const auto add = [&](std::string name, Operation operation) {
    add_query(registry, windows, std::move(name), std::move(operation));
  };
  add("window_title", [](Window& w, const json&) -> json { return w.title(); });
  add("window_inner_size", [](Window& w, const json&) { return size_json(w.inner_size()); });
  add("window_outer_size", [](Window& w, const json&) { return size_json(w.outer_size()); });
  add("window_inner_position", [](Window& w, const json&) { return position_json(w.inner_position()); });
  add("window_outer_position", [](Window& w, const json&) { return position_json(w.outer_position()); });
  add("window_is_minimized", [](Window& w, const json&) -> json { return w.is_minimized(); });
  add("window_is_visible", [](Window& w, const json&) -> json { return w.is_visible(); });
  add("window_is_decorated", [](Window& w, const json&) -> json { return w.is_decorated(); });
  add("window_is_resizable", [](Window& w, const json&) -> json { return w.is_resizable(); });
  add("window_scale_factor", [](Window& w, const json&) -> json { return w.scale_factor(); });
  add("window_theme", [](Window& w, const json&) -> json { return w.theme() == Theme::Dark ? "dark" : "light"; });
}

}  // namespace nestglow::shell

#include "shell/window_requests.h"

#include <cmath>
#include <string>

namespace nestglow::shell {

namespace {

using nlohmann::json;

// Largest size a window may be given, in logical pixels.
constexpr double kMaxLogicalExtent = 32768;

struct Invalid {
  std::string text;
};

Window& window_for(const WindowLookup& windows, const json& args) {
  const auto label = args.find("label");
  if (label == args.end() || !label->is_string()) throw Invalid{"Missing Window Label."};
  Window* window = windows(label->get<std::string>());
  if (window == nullptr) throw Invalid{"Unknown Window: " + label->get<std::string>() + "."};
  return *window;
}

bool flag(const json& args, const char* name) {
  const auto value = args.find(name);
  if (value == args.end() || !value->is_boolean()) {
    throw Invalid{"Argument Must Be True Or False: " + std::string(name) + "."};
  }
  return value->get<bool>();
}

int extent(const json& args, const char* name) {
  const auto value = args.find(name);
  if (value == args.end() || !value->is_number()) {
    throw Invalid{"Argument Must Be A Number: " + std::string(name) + "."};
  }
  const double number = value->get<double>();
  if (!std::isfinite(number) || number < 1 || number > kMaxLogicalExtent) {
    throw Invalid{"Window Size Out Of Range: " + std::string(name) + "."};
  }
  return static_cast<int>(std::lround(number));
}

int coordinate(const json& args, const char* name) {
  const auto value = args.find(name);
  if (value == args.end() || !value->is_number()) {
    throw Invalid{"Argument Must Be A Number: " + std::string(name) + "."};
  }
  const double number = value->get<double>();
  if (!std::isfinite(number) || std::abs(number) > kMaxLogicalExtent) {
    throw Invalid{"Window Position Out Of Range: " + std::string(name) + "."};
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
    try {
      Window& window = window_for(windows, args);
      json value = operation(window, args);
      if (answer == Answer::AtOnce) {
        respond(Reply::success(std::move(value)));
      } else {
        window.when_settled([respond, value = std::move(value)] { respond(Reply::success(value)); });
      }
    } catch (const Invalid& invalid) {
      respond(Reply::failure(invalid.text));
    }
  };
}

}  // namespace

void add_window_requests(RequestRegistry& registry, WindowLookup windows) {
  const auto add = [&](std::string name, Operation operation) {
    registry.add(std::move(name), Access::MainWindow, window_handler(windows, std::move(operation), Answer::AtOnce));
  };
  const auto add_settling = [&](std::string name, Operation operation) {
    registry.add(std::move(name), Access::MainWindow,
                 window_handler(windows, std::move(operation), Answer::WhenSettled));
  };
  const auto add_refused = [&](std::string name, Operation operation) {
    registry.add(std::move(name), Access::Refused, window_handler(windows, std::move(operation), Answer::AtOnce));
  };

  add("window_title", [](Window& w, const json&) -> json { return w.title(); });
  add("window_inner_size", [](Window& w, const json&) { return size_json(w.inner_size()); });
  add("window_outer_size", [](Window& w, const json&) { return size_json(w.outer_size()); });
  add("window_inner_position", [](Window& w, const json&) { return position_json(w.inner_position()); });
  add("window_outer_position", [](Window& w, const json&) { return position_json(w.outer_position()); });
  add("window_is_maximized", [](Window& w, const json&) -> json { return w.is_maximized(); });
  add("window_is_fullscreen", [](Window& w, const json&) -> json { return w.is_fullscreen(); });
  add("window_is_minimized", [](Window& w, const json&) -> json { return w.is_minimized(); });
  add("window_is_visible", [](Window& w, const json&) -> json { return w.is_visible(); });
  add("window_is_decorated", [](Window& w, const json&) -> json { return w.is_decorated(); });
  add("window_is_resizable", [](Window& w, const json&) -> json { return w.is_resizable(); });
  add("window_scale_factor", [](Window& w, const json&) -> json { return w.scale_factor(); });
  add("window_theme", [](Window& w, const json&) -> json { return w.theme() == Theme::Dark ? "dark" : "light"; });

  add("window_center", [](Window& w, const json&) -> json { w.center(); return nullptr; });
  add_settling("window_maximize", [](Window& w, const json&) -> json { w.maximize(); return nullptr; });
  add_settling("window_unmaximize", [](Window& w, const json&) -> json { w.unmaximize(); return nullptr; });
  add_settling("window_set_fullscreen", [](Window& w, const json& args) -> json {
    w.set_fullscreen(flag(args, "fullscreen"));
    return nullptr;
  });
  add_settling("window_set_size", [](Window& w, const json& args) -> json {
    w.set_size(Size{extent(args, "width"), extent(args, "height")});
    return nullptr;
  });

  add_refused("window_set_title", [](Window& w, const json& args) -> json {
    const auto title = args.find("title");
    if (title == args.end() || !title->is_string()) throw Invalid{"Argument Must Be Text: title."};
    w.set_title(title->get<std::string>());
    return nullptr;
  });
  add_refused("window_set_position", [](Window& w, const json& args) -> json {
    w.set_position(Position{coordinate(args, "x"), coordinate(args, "y")});
    return nullptr;
  });
  add_refused("window_minimize", [](Window& w, const json&) -> json { w.minimize(); return nullptr; });
  add_refused("window_close", [](Window& w, const json&) -> json { w.close(); return nullptr; });
}

}  // namespace nestglow::shell

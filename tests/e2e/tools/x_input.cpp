// Sends pointer input to an X display the way a real mouse does (through the XTest extension), for the
// real-window tests that need input which does not go through WebDriver.
//
//   x_input move X Y | down BUTTON | up BUTTON | pause MS | focus none | focus pointer ...
//
// X and Y are screen pixels; BUTTON is 1 (primary), 2 (middle) or 3 (secondary). "focus none" takes the keyboard
// focus away from every window, as when another program is chosen; "focus pointer" gives it to the window under
// the pointer. Exits 1 without a display.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "x_input: no display\n";
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string command = argv[i];
    const auto number = [&] {
      if (++i >= argc) {
        std::cerr << "x_input: " << command << " needs a number\n";
        std::exit(2);
      }
      return std::atoi(argv[i]);
    };
    if (command == "move") {
      const int x = number();
      const int y = number();
      XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    } else if (command == "down" || command == "up") {
      XTestFakeButtonEvent(display, static_cast<unsigned>(number()), command == "down", CurrentTime);
    } else if (command == "focus") {
      const std::string target = ++i < argc ? argv[i] : "";
      if (target != "none" && target != "pointer") {
        std::cerr << "x_input: focus needs none or pointer\n";
        return 2;
      }
      XSetInputFocus(display, target == "none" ? None : PointerRoot, RevertToPointerRoot, CurrentTime);
    } else if (command == "pause") {
      XSync(display, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(number()));
      continue;
    } else {
      std::cerr << "x_input: unknown command " << command << '\n';
      return 2;
    }
    XSync(display, False);
  }
  XCloseDisplay(display);
  return 0;
}

// The terminal backend: shows the virtual screen in a real terminal with
// ncursesw and reads its keys. The only part of the system that knows curses.
// The terminal is in raw mode: Ctrl-C is an ordinary key (the system is left
// with Finish). The destructor restores the terminal, on exceptions too.
// The screen is shown in colour when the installation's colour setting asks for
// it and the terminal has colours, otherwise in monochrome.
#pragma once

#include <memory>

#include "frame/library/keyboard.h"
#include "frame/library/screen.h"

namespace keda {

class Terminal : public Display, public KeySource {
 public:
  explicit Terminal(bool colour);  // starts curses; colour: the colour setting
  ~Terminal() override;            // ends curses, restores the terminal
  void show(const Screen& screen) override;
  void beep() override;
  int next(bool wait) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace keda

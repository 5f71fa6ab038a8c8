// The small waits that the commands share (a short pause, a wait for any key, a wait for Return) and the
// poll for End that the redraw, COMPUTE and PRINT make after every cell.
#include "sumwise/waits.h"

#include "console/console.h"
#include "sumwise/state.h"

namespace sumwise {

namespace {

constexpr int LINE_SHORT_DELAY = 7810;
constexpr int LINE_WAIT_FOR_KEY = 7860;
constexpr int LINE_WAIT_FOR_RETURN = 7880;

// The pause of an empty loop of 2000 steps: long enough to see a message on row 1.
constexpr double SHORT_DELAY_SECONDS = 0.1;

}  // namespace

void short_delay() {
  statement(LINE_SHORT_DELAY);
  console::SystemClock::delay(SHORT_DELAY_SECONDS);
}

void wait_for_key() {
  statement(LINE_WAIT_FOR_KEY);
  console::Keyboard::wait_key();
}

void wait_for_return() {
  statement(LINE_WAIT_FOR_RETURN);
  while (console::Keyboard::wait_key() != std::string(1, RETURN_KEY)) {
  }
}

bool poll_for_end_key() {
  // A poll of work that ends by itself: keys typed meanwhile are lost, as a key script's next key is not.
  return console::Keyboard::read_key_during_work() == END_KEY;
}

}  // namespace sumwise

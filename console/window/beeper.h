// The window's speaker: one short tone per beep through the default audio device, which is opened at the
// first beep. Where no device opens, every beep is silent and nothing else changes.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <array>

namespace console::window {

class Beeper {
 public:
  Beeper() = default;
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  // Starts one tone and returns at once; beeps in quick succession sound one after the other.
  void beep();
  // False once the device could not be opened (the beeps are silent).
  bool has_sound() const { return !silent_; }

 private:
  static constexpr int BUFFER_COUNT = 4;

  bool open();

  bool tried_ = false;
  bool silent_ = false;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  ALuint source_ = 0;
  std::array<ALuint, BUFFER_COUNT> buffers_{};
  int next_buffer_ = 0;
};

}  // namespace console::window

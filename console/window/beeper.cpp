// The beep: an 800 Hz tone of a quarter second, queued on one source of the default audio device.
#include "console/window/beeper.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace console::window {

namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr double TONE_HERTZ = 800.0;
constexpr double TONE_SECONDS = 0.25;
constexpr double AMPLITUDE = 0.3 * 32767.0;
// The tone fades in and out over this many samples so that it starts and stops without a click.
constexpr int FADE_SAMPLES = 110;

std::vector<std::int16_t> tone_samples() {
  const int count = static_cast<int>(SAMPLE_RATE * TONE_SECONDS);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double fade = std::min(
        {1.0, static_cast<double>(i) / FADE_SAMPLES, static_cast<double>(count - 1 - i) / FADE_SAMPLES});
    const double value = AMPLITUDE * fade * std::sin(2.0 * std::numbers::pi * TONE_HERTZ * i / SAMPLE_RATE);
    samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(value));
  }
  return samples;
}

// Standard error led to nowhere while it lives. Where no audio device opens, the sound libraries
// explain so on standard error, several lines of it; a missing device is no fault of the program
// (its beeps are silent), so the user is not shown those lines.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

Beeper::~Beeper() {
  if (context_ == nullptr) return;
  alcMakeContextCurrent(context_);
  alSourceStop(source_);
  alDeleteSources(1, &source_);
  alDeleteBuffers(BUFFER_COUNT, buffers_.data());
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

bool Beeper::open() {
  tried_ = true;
  const QuietStandardError quiet;
  device_ = alcOpenDevice(nullptr);
  if (device_ == nullptr) return false;
  context_ = alcCreateContext(device_, nullptr);
  if (context_ == nullptr || alcMakeContextCurrent(context_) != ALC_TRUE) {
    if (context_ != nullptr) alcDestroyContext(context_);
    context_ = nullptr;
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
  }
  alGetError();
  alGenSources(1, &source_);
  alGenBuffers(BUFFER_COUNT, buffers_.data());
  const std::vector<std::int16_t> samples = tone_samples();
  for (ALuint buffer : buffers_) {
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), SAMPLE_RATE);
  }
  return alGetError() == AL_NO_ERROR;
}

void Beeper::beep() {
  if (silent_) return;
  if (!tried_ && !open()) {
    silent_ = true;
    return;
  }
  alcMakeContextCurrent(context_);
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint done = 0;
    alSourceUnqueueBuffers(source_, 1, &done);
  }
  ALint queued = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  if (queued >= BUFFER_COUNT) return;  // a run of beeps longer than the queue: the extra ones merge
  alSourceQueueBuffers(source_, 1, &buffers_[static_cast<std::size_t>(next_buffer_)]);
  next_buffer_ = (next_buffer_ + 1) % BUFFER_COUNT;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace console::window

// The window backend: the screen model drawn in an X11 window with a TrueType font, keys from its events.
#pragma once

#include <memory>

#include "console/internal/backend.h"

namespace console {

std::unique_ptr<Backend> window_backend();

}  // namespace console

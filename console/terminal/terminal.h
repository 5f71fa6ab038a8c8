// The terminal backend: the screen model drawn in a text terminal, keys read from it.
#pragma once

#include <memory>

#include "console/internal/backend.h"

namespace console {

std::unique_ptr<Backend> terminal_backend();

}  // namespace console

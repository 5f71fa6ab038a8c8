// The defaults that start-up and SET DEFAULTS restore, and the colour string's five colour numbers.
#pragma once

namespace sumwise {

// Function keys (F2 types "3.141593"), printer device and width, screen width, display kind and colours.
void load_defaults();
// Decodes color_string into the five colour numbers and sets the colours.
void apply_color_string();

}  // namespace sumwise

// OPTIONS, the size clamp, MODIFY, SET DEFAULTS and KEYDEF.
#pragma once

namespace sumwise {

// Lowers the size in use to the limits, derives the window sizes and the last column letter, and shows
// "MAXIMUM MATRIX SIZE IS" with the sizes.
void apply_matrix_size();
void options_command();
void modify_command();
void set_defaults_command();
void keydef_command();

}  // namespace sumwise

// The one-line cell editor: edits a text inside a fixed field of the cursor's screen row and gives back
// the field with its trailing blanks removed.
#pragma once

#include <cstdint>
#include <string>

namespace celora {

// Edits `text` in the field from `left_column` to `right_column` (2 <= left_column <= right_column <= 80)
// of the row the cursor stands on, in the colours set at the call. Editing starts at the field character
// under the cursor (the nearest end of the field when the cursor stands outside it), in overwrite mode.
// On return `text` holds the field without its trailing blanks and `last_key` the code of the key that
// ended editing: the character code of a plain key, minus the extended code of an extended key.
void edit_field(std::string& text, int left_column, int right_column, std::int16_t& last_key);

}  // namespace celora

// The one-line editor on screen row 1 through which every prompt of the program reads its answer.
#pragma once

namespace velta {

// Edits edit_text (the caller fills it and has printed its prompt) until Enter; no key cancels.
void edit_field();

}  // namespace velta

// The small waits that the commands share, and the poll for End inside work that End may stop.
#pragma once

namespace sumwise {

// A brief pause that reads no keys.
void short_delay();
// Returns after any key.
void wait_for_key();
// Returns after Return; every other key is dropped.
void wait_for_return();
// One poll of the keyboard inside a redraw, a compute or a printout: true when it gave End; any other key
// read here is lost.
bool poll_for_end_key();

}  // namespace sumwise

// Celora's command keys: the table of keys in the order they are tested and the dispatch of one key event.
#pragma once

namespace celora {

// Runs the command bound to the key with this scan code; returns whether a command ran.
bool dispatch_key(int scan_code);

}  // namespace celora

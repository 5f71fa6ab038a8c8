// The two boxed help pages (F1), each held on screen until a key is pressed.
#pragma once

namespace celora {

// F1: shows the first page, then after a key the second, then after a key clears the screen.
void show_help();

}  // namespace celora

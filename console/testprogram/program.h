// The test program of the console layer: a prompt that runs one small command per line.
#pragma once

namespace console::testprogram {

// The program itself. Its command tail may name a mode to start in: SCAN or CHARS.
void program_main();

}  // namespace console::testprogram

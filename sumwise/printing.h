// PRINT: the sheet from a start column, or the listing of every equation, to the printer device.
#pragma once

namespace sumwise {

void print_command();

}  // namespace sumwise

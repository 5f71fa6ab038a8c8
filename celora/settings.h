// The settings file "CELORA45.INI": the printer device or file that printing opens, and the printer
// type that chooses the control codes sent with a printout.
#pragma once

namespace celora {

// Reads the device and type line pairs of the settings file into the printer device and type.
void read_settings();
// Sets the four printer codes (bold on, bold off, condensed on, condensed off) from the printer type.
void choose_printer_codes();

}  // namespace celora

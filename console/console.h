// Everything a program may call: the platform operations, the shared types and the names of colours,
// keys and failure numbers, and the error handler's mechanism.
#pragma once

#include "console/ascii.h"
#include "console/colors.h"
#include "console/command_shell.h"
#include "console/cp437.h"
#include "console/error_route.h"
#include "console/file_system.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/number_text.h"
#include "console/printer.h"
#include "console/real_math.h"
#include "console/run_error.h"
#include "console/system.h"
#include "console/system_clock.h"
#include "console/text_console.h"
#include "console/text_file.h"
#include "console/types.h"

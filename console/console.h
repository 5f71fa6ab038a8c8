// Everything a program may call: the platform operations and the shared types.
#pragma once

#include "console/keyboard.h"
#include "console/number_text.h"
#include "console/real_math.h"
#include "console/system.h"
#include "console/text_console.h"
#include "console/text_file.h"
#include "console/types.h"

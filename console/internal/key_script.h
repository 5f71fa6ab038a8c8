// The key script of a headless run: each character one key press as typed, keys and directives in
// braces ({Enter}, {F5}, {Ctrl+A}, {code N}, {ext N}, {wait S}, {hold S KEY}, {dump}, {# comment}),
// "{{" for "{"; line ends are ignored. Not for programs.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/types.h"

namespace console::detail {

struct ScriptKey {
  KeyCode code;       // what the key types
  int scan_code = 0;  // its set-1 make code; 0 when no key of the keyboard types it
};

struct ScriptItem {
  enum class Kind { key, wait, hold, dump };
  Kind kind = Kind::key;
  ScriptKey key;       // key and hold
  double seconds = 0;  // wait and hold, virtual seconds
};

// A script that cannot be read: the message names the line and what is wrong.
struct KeyScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The items of a script in their order; comments are dropped. Raises KeyScriptError.
std::vector<ScriptItem> parse_key_script(std::string_view text);

// The key that a name in braces stands for ("Enter", "F11", "Ctrl+Left", "Alt+X", "code 65",
// "ext 59"; letter case does not matter). Raises KeyScriptError for a name that is no key.
ScriptKey key_of_name(std::string_view name);

}  // namespace console::detail

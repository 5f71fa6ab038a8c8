// The keys by name: the KeyCode that Keyboard::read_key gives, the characters that the control keys
// type (key::), the PC's set-1 make codes that Keyboard::last_scan_code reports (scan::), and the
// extended codes that follow the zero byte of a two-byte KeyCode (ext::).
#pragma once

#include <string>

namespace console {

// What Keyboard::read_key returns: empty when no key waits, one character, or a zero byte followed by
// the extended key code.
using KeyCode = std::string;

// The one character that a control key types.
namespace key {
// These four are char, while scan:: and ext:: hold int; a KeyCode is a string, so a program
// compares the key it read with KeyCode(1, key::ENTER), not with the bare constant.
inline constexpr char BACKSPACE = '\x08';
inline constexpr char TAB = '\x09';
// Ctrl+Enter types 10 instead of 13; scan_code_of_character gives scan::ENTER for both.
inline constexpr char ENTER = '\x0D';
inline constexpr char ESCAPE = '\x1B';
}  // namespace key

// The make codes of the keys (scan code set 1, US layout). Keyboard::last_scan_code adds RELEASE once
// the key is let go.
namespace scan {
// Codes start at 1 because 0 means no key: last_scan_code gives 0 from reset_keyboard until the
// first event is reported, and accept_events keeps an event out of the latch unless its code is 1
// to 127.
inline constexpr int ESCAPE = 1;
// A digit's code is the digit plus one, except that 0 follows 9 as 11; scan_code_of_extended
// relies on this order when it subtracts 118 from the Alt codes of the row.
inline constexpr int DIGIT_1 = 2;
inline constexpr int DIGIT_2 = 3;
inline constexpr int DIGIT_3 = 4;
inline constexpr int DIGIT_4 = 5;
inline constexpr int DIGIT_5 = 6;
inline constexpr int DIGIT_6 = 7;
inline constexpr int DIGIT_7 = 8;
inline constexpr int DIGIT_8 = 9;
inline constexpr int DIGIT_9 = 10;
inline constexpr int DIGIT_0 = 11;
inline constexpr int MINUS = 12;
inline constexpr int EQUALS = 13;
// The key's position, not the character it types: key::BACKSPACE is 8, which here is DIGIT_7.
inline constexpr int BACKSPACE = 14;
inline constexpr int TAB = 15;
inline constexpr int Q = 16;
inline constexpr int W = 17;
inline constexpr int E = 18;
inline constexpr int R = 19;
inline constexpr int T = 20;
inline constexpr int Y = 21;
inline constexpr int U = 22;
inline constexpr int I = 23;
inline constexpr int O = 24;
inline constexpr int P = 25;
inline constexpr int LEFT_BRACKET = 26;
inline constexpr int RIGHT_BRACKET = 27;
inline constexpr int ENTER = 28;
inline constexpr int CTRL = 29;
inline constexpr int A = 30;
inline constexpr int S = 31;
inline constexpr int D = 32;
inline constexpr int F = 33;
inline constexpr int G = 34;
inline constexpr int H = 35;
inline constexpr int J = 36;
inline constexpr int K = 37;
inline constexpr int L = 38;
inline constexpr int SEMICOLON = 39;
inline constexpr int APOSTROPHE = 40;
inline constexpr int BACKQUOTE = 41;
inline constexpr int LEFT_SHIFT = 42;
inline constexpr int BACKSLASH = 43;
inline constexpr int Z = 44;
inline constexpr int X = 45;
inline constexpr int C = 46;
inline constexpr int V = 47;
inline constexpr int B = 48;
inline constexpr int N = 49;
inline constexpr int M = 50;
inline constexpr int COMMA = 51;
inline constexpr int PERIOD = 52;
inline constexpr int SLASH = 53;
inline constexpr int RIGHT_SHIFT = 54;
inline constexpr int KEYPAD_STAR = 55;
inline constexpr int ALT = 56;
inline constexpr int SPACE = 57;
inline constexpr int CAPS_LOCK = 58;
// F1 to F10 must stay consecutive: scan_code_of_extended finds the key of a Shift, Ctrl or Alt
// combination as an offset of 0 to 9 from F1.
inline constexpr int F1 = 59;
inline constexpr int F2 = 60;
inline constexpr int F3 = 61;
inline constexpr int F4 = 62;
inline constexpr int F5 = 63;
inline constexpr int F6 = 64;
inline constexpr int F7 = 65;
inline constexpr int F8 = 66;
inline constexpr int F9 = 67;
inline constexpr int F10 = 68;
inline constexpr int NUM_LOCK = 69;
inline constexpr int SCROLL_LOCK = 70;
inline constexpr int HOME = 71;  // the cursor block shares the keypad's codes 71 to 83
inline constexpr int UP = 72;
inline constexpr int PAGE_UP = 73;
inline constexpr int KEYPAD_MINUS = 74;
inline constexpr int LEFT = 75;
inline constexpr int KEYPAD_5 = 76;
inline constexpr int RIGHT = 77;
inline constexpr int KEYPAD_PLUS = 78;
inline constexpr int END = 79;
inline constexpr int DOWN = 80;
inline constexpr int PAGE_DOWN = 81;
inline constexpr int INSERT = 82;
inline constexpr int DELETE = 83;
// F11 and F12 don't continue from F10 (68), so scan_code_of_extended gives them cases of their
// own.
inline constexpr int F11 = 87;
inline constexpr int F12 = 88;
// Lies just above the highest make code, 127, so a sum can't be mistaken for a press: Enter gives
// 28 when pressed and 28 + 128 = 156 when released.
inline constexpr int RELEASE = 128;  // added to the make code when a key is released
}  // namespace scan

// The extended codes: the second byte of a two-byte KeyCode.
namespace ext {
inline constexpr int CTRL_2 = 3;  // Ctrl+2 (the @ key): the character 0
// scan_code_of_extended gives 0 for a code it has no rule for, such as this one. A press with scan
// code 0 still types its key into the buffer, but last_scan_code doesn't report it.
inline constexpr int ALT_ESCAPE = 1;
inline constexpr int ALT_BACKSPACE = 14;
inline constexpr int SHIFT_TAB = 15;
// The Alt+letter codes equal the letters' make codes (ALT_Q and scan::Q are both 16), so
// scan_code_of_extended returns 16 to 25, 30 to 38 and 44 to 50 unchanged.
inline constexpr int ALT_Q = 16;
inline constexpr int ALT_W = 17;
inline constexpr int ALT_E = 18;
inline constexpr int ALT_R = 19;
inline constexpr int ALT_T = 20;
inline constexpr int ALT_Y = 21;
inline constexpr int ALT_U = 22;
inline constexpr int ALT_I = 23;
inline constexpr int ALT_O = 24;
inline constexpr int ALT_P = 25;
inline constexpr int ALT_LEFT_BRACKET = 26;
inline constexpr int ALT_RIGHT_BRACKET = 27;
inline constexpr int ALT_ENTER = 28;
inline constexpr int ALT_A = 30;
inline constexpr int ALT_S = 31;
inline constexpr int ALT_D = 32;
inline constexpr int ALT_F = 33;
inline constexpr int ALT_G = 34;
inline constexpr int ALT_H = 35;
inline constexpr int ALT_J = 36;
inline constexpr int ALT_K = 37;
inline constexpr int ALT_L = 38;
inline constexpr int ALT_SEMICOLON = 39;
inline constexpr int ALT_APOSTROPHE = 40;
inline constexpr int ALT_BACKQUOTE = 41;
inline constexpr int ALT_BACKSLASH = 43;
inline constexpr int ALT_Z = 44;
inline constexpr int ALT_X = 45;
inline constexpr int ALT_C = 46;
inline constexpr int ALT_V = 47;
inline constexpr int ALT_B = 48;
inline constexpr int ALT_N = 49;
inline constexpr int ALT_M = 50;
inline constexpr int ALT_COMMA = 51;
inline constexpr int ALT_PERIOD = 52;
inline constexpr int ALT_SLASH = 53;
inline constexpr int ALT_KEYPAD_STAR = 55;
// The start of the function key texts: buffer_typed_key takes code - F1 as the index, so F3 (61)
// reads text 2, which set_function_key(3, ...) stored. While a text is set, its characters enter
// the buffer one by one and this code doesn't; F1 to F10 must therefore stay consecutive.
inline constexpr int F1 = 59;
inline constexpr int F2 = 60;
inline constexpr int F3 = 61;
inline constexpr int F4 = 62;
inline constexpr int F5 = 63;
inline constexpr int F6 = 64;
inline constexpr int F7 = 65;
inline constexpr int F8 = 66;
inline constexpr int F9 = 67;
inline constexpr int F10 = 68;
inline constexpr int HOME = 71;
inline constexpr int UP = 72;
inline constexpr int PAGE_UP = 73;
// This and ALT_KEYPAD_PLUS lie inside the range of the cursor block, so scan_code_of_extended
// excludes 74 and 78 by number.
inline constexpr int ALT_KEYPAD_MINUS = 74;
inline constexpr int LEFT = 75;
inline constexpr int KEYPAD_5 = 76;
inline constexpr int RIGHT = 77;
inline constexpr int ALT_KEYPAD_PLUS = 78;
inline constexpr int END = 79;
inline constexpr int DOWN = 80;
inline constexpr int PAGE_DOWN = 81;
inline constexpr int INSERT = 82;
inline constexpr int DELETE = 83;
// Three blocks of ten follow each other without a gap, so (code - 84) % 10 + scan::F1 finds the
// key: CTRL_F4 is 97, 13 % 10 is 3, and 59 + 3 is scan::F4. Function key texts don't apply to
// these codes.
inline constexpr int SHIFT_F1 = 84;  // Shift with F1 to F10: 84 to 93
inline constexpr int SHIFT_F2 = 85;
inline constexpr int SHIFT_F3 = 86;
inline constexpr int SHIFT_F4 = 87;
inline constexpr int SHIFT_F5 = 88;
inline constexpr int SHIFT_F6 = 89;
inline constexpr int SHIFT_F7 = 90;
inline constexpr int SHIFT_F8 = 91;
inline constexpr int SHIFT_F9 = 92;
inline constexpr int SHIFT_F10 = 93;
inline constexpr int CTRL_F1 = 94;  // Ctrl with F1 to F10: 94 to 103
inline constexpr int CTRL_F2 = 95;
inline constexpr int CTRL_F3 = 96;
inline constexpr int CTRL_F4 = 97;
inline constexpr int CTRL_F5 = 98;
inline constexpr int CTRL_F6 = 99;
inline constexpr int CTRL_F7 = 100;
inline constexpr int CTRL_F8 = 101;
inline constexpr int CTRL_F9 = 102;
inline constexpr int CTRL_F10 = 103;
inline constexpr int ALT_F1 = 104;  // Alt with F1 to F10: 104 to 113
inline constexpr int ALT_F2 = 105;
inline constexpr int ALT_F3 = 106;
inline constexpr int ALT_F4 = 107;
inline constexpr int ALT_F5 = 108;
inline constexpr int ALT_F6 = 109;
inline constexpr int ALT_F7 = 110;
inline constexpr int ALT_F8 = 111;
inline constexpr int ALT_F9 = 112;
inline constexpr int ALT_F10 = 113;
inline constexpr int CTRL_PRINT_SCREEN = 114;
inline constexpr int CTRL_LEFT = 115;
inline constexpr int CTRL_RIGHT = 116;
inline constexpr int CTRL_END = 117;
inline constexpr int CTRL_PAGE_DOWN = 118;
inline constexpr int CTRL_HOME = 119;
// Subtracting 118 gives the make code: ALT_1 becomes 2 (scan::DIGIT_1) and ALT_EQUALS becomes 13
// (scan::EQUALS).
inline constexpr int ALT_1 = 120;  // Alt with the digit row 1 to 0, - and =: 120 to 131
inline constexpr int ALT_2 = 121;
inline constexpr int ALT_3 = 122;
inline constexpr int ALT_4 = 123;
inline constexpr int ALT_5 = 124;
inline constexpr int ALT_6 = 125;
inline constexpr int ALT_7 = 126;
inline constexpr int ALT_8 = 127;
// From 128 on a code is negative in a signed char, so the second byte of a KeyCode must go through
// unsigned char before it is compared with these constants.
inline constexpr int ALT_9 = 128;
inline constexpr int ALT_0 = 129;
inline constexpr int ALT_MINUS = 130;
inline constexpr int ALT_EQUALS = 131;
inline constexpr int CTRL_PAGE_UP = 132;
inline constexpr int F11 = 133;
inline constexpr int F12 = 134;
// scan_code_of_extended names the codes 135 to 141 and 145 to 147 as plain numbers, so a change
// here must be made there too.
inline constexpr int SHIFT_F11 = 135;
inline constexpr int SHIFT_F12 = 136;
inline constexpr int CTRL_F11 = 137;
inline constexpr int CTRL_F12 = 138;
inline constexpr int ALT_F11 = 139;
inline constexpr int ALT_F12 = 140;
inline constexpr int CTRL_UP = 141;
inline constexpr int CTRL_KEYPAD_MINUS = 142;
inline constexpr int CTRL_KEYPAD_5 = 143;
inline constexpr int CTRL_KEYPAD_PLUS = 144;
inline constexpr int CTRL_DOWN = 145;
inline constexpr int CTRL_INSERT = 146;
inline constexpr int CTRL_DELETE = 147;
inline constexpr int CTRL_TAB = 148;
inline constexpr int CTRL_KEYPAD_SLASH = 149;
inline constexpr int CTRL_KEYPAD_STAR = 150;
// The Alt codes of the cursor block are the make codes plus 80: HOME 71 gives 151, DELETE 83 gives
// 163. The gaps at 154, 156 and 158 fall on the keypad's minus, 5 and plus.
inline constexpr int ALT_HOME = 151;
inline constexpr int ALT_UP = 152;
inline constexpr int ALT_PAGE_UP = 153;
inline constexpr int ALT_LEFT = 155;
inline constexpr int ALT_RIGHT = 157;
inline constexpr int ALT_END = 159;
inline constexpr int ALT_DOWN = 160;
inline constexpr int ALT_PAGE_DOWN = 161;
inline constexpr int ALT_INSERT = 162;
inline constexpr int ALT_DELETE = 163;
inline constexpr int ALT_KEYPAD_SLASH = 164;
inline constexpr int ALT_TAB = 165;
inline constexpr int ALT_KEYPAD_ENTER = 166;
}  // namespace ext

// The two-byte KeyCode of an extended key.
inline KeyCode extended_key(int code) {
  // Braces make a string of exactly these two characters; with parentheses the zero would be taken
  // as a repeat count and the result would be empty. Only the low byte of the code is kept, so it
  // must be 0 to 255: 300 would become 44, ALT_Z.
  return KeyCode{'\0', static_cast<char>(code)};
}

}  // namespace console

// The main menu and the File menu, and the small commands of the main menu (MSDos, Quit, Erase) and F3.
// A menu runs the command whose letter stands in current_key at that letter's place in the menu's own
// letter string; after Esc current_key still holds the letter that opened the menu ("/" for the main
// menu), which none of the letter strings holds, so nothing runs.
#include "velta/menus.h"

#include <cstddef>

#include "console/console.h"
#include "velta/block_commands.h"
#include "velta/entry.h"
#include "velta/main_loop.h"
#include "velta/names.h"
#include "velta/printing.h"
#include "velta/screen.h"
#include "velta/selector.h"
#include "velta/state.h"
#include "velta/worksheet_file.h"

namespace velta {

namespace line {
inline constexpr int MAIN_MENU = 21890;
inline constexpr int MAIN_MENU_PROMPT = 22010;
inline constexpr int MAIN_MENU_BAR = 22050;
inline constexpr int MAIN_MENU_DISPATCH = 22130;
inline constexpr int MAIN_MENU_PRINT_QUIT = 22335;
inline constexpr int MAIN_MENU_HOME = 22355;
inline constexpr int MAIN_MENU_END = 22365;
inline constexpr int QUIT_COMMAND = 26290;
inline constexpr int QUIT_QUESTION = 26370;
inline constexpr int QUIT_END = 26490;
inline constexpr int SHELL_OUT = 41650;
inline constexpr int SHELL_CLEAR = 41690;
inline constexpr int SHELL_RUN = 41850;
inline constexpr int SHELL_REDRAW = 41890;
inline constexpr int FILE_MENU = 46090;
inline constexpr int FILE_MENU_CHOICE = 46250;
inline constexpr int SHOW_MEMORY = 58010;
inline constexpr int MEMORY_WORKSHEET = 58050;
inline constexpr int MEMORY_COMPUTER = 58090;
inline constexpr int MEMORY_WAIT = 58130;
inline constexpr int MEMORY_END = 58210;
inline constexpr int ERASE_QUESTION = 59010;
inline constexpr int ERASE_RESTART = 59050;
}  // namespace line

namespace {

using console::NumberText;
using console::TextConsole;

// The order of the words here is not the order of the command numbers: Erase stands second in the
// bar but is case 3 in run_main_menu_command.
constexpr std::string_view MAIN_BAR = "File Erase Copy Width Range Insert Delete Print Name MSDos Quit ";
constexpr std::string_view FILE_BAR = "Load Save Delete ";
// A letter's place counts from 1 and is the number that file_menu tests: L gives 1, S gives 2, D
// gives 3. A reordered string needs the tests reordered with it.
constexpr std::string_view FILE_LETTERS = "LSD";
constexpr char CURSOR_LEFT_CHARACTER = 29;  // moves the cursor one column left instead of showing

// The main menu's commands in the order of MENU_LETTERS.
void run_main_menu_command(int choice) {
  switch (choice) {
    case 1:
      file_menu();
      break;
    case 2:
      quit_command();
      break;
    case 3:
      erase_command();
      break;
    case 4:
      width_command();
      break;
    case 5:
      range_command();
      break;
    case 6:
      name_menu();
      break;
    case 7:
      shell_out();
      break;
    case 8:
      copy_command();
      break;
    case 9:
      insert_menu();
      break;
    case 10:
      delete_menu();
      break;
    case 11:
      print_menu();
      break;
    default:
      break;
  }
}

// The question of Quit and Erase on row 1, with "? " after it; true only for the answer Y itself.
bool confirmed(const std::string& question) {
  clear_top_lines();
  // print_at takes the column first and counts from 0, so this is row 1, column 1.
  print_at(0, 0);
  // The whole answer is compared, so an empty one or "YES" counts as no.
  return TextConsole::input_field(question, true) == "Y";
}

std::size_t texts_of(const auto& table) {
  std::size_t bytes = 0;
  for (const auto& entry : table) bytes += entry.text.size();
  return bytes;
}

}  // namespace

// Adds up the current lengths of the strings in the shared state, walking the tables afresh on
// each call. show_memory passes the sum on before it asks for the free string space.
std::int32_t held_text_bytes() {
  std::size_t bytes = texts_of(value_table) + texts_of(formula_table);
  for (const NameEntry& entry : name_table) bytes += entry.name.size();
  for (const auto& row : picker_grid) {
    for (const std::string& place : row) bytes += place.size();
  }
  // A string variable added to the program state has to be added to this list too, or its bytes
  // are left out of the sum.
  for (const std::string* text :
       {&current_key, &macro_text, &edit_text, &value_text, &column_letters, &jump_text, &current_file_name,
        &menu_text, &first_corner_text, &last_corner_text}) {
    bytes += text->size();
  }
  return static_cast<std::int32_t>(bytes);
}

void main_menu() {
  console::set_place(line::MAIN_MENU);
  clear_top_lines();
  // show_menu_bar takes no argument; the bar's text is handed over in the shared menu_text, so it
  // is set first.
  menu_text = MAIN_BAR;
  print_at(0, 1);
  console::set_place(line::MAIN_MENU_PROMPT);
  TextConsole::print("Enter First Letter of Function Above");
  TextConsole::new_line();
  console::set_place(line::MAIN_MENU_BAR);
  show_menu_bar();
  console::set_place(line::MAIN_MENU_DISPATCH);
  // The choice is worked out once, before the command starts, so a submenu that changes
  // current_key cannot change which command runs.
  run_main_menu_command(menu_choice(MENU_LETTERS));
  console::set_place(line::MAIN_MENU_PRINT_QUIT);
  // The flag asks for a single return to A1. It is cleared before go_home; left set, the next main
  // menu command would end there as well.
  if (print_menu_quit) {
    print_menu_quit = false;
    console::set_place(line::MAIN_MENU_HOME);
    go_home();
  } else {
    console::set_place(line::MAIN_MENU_END);
    // Clearing comes first because the cell address stands on row 2, which clear_top_lines blanks.
    clear_top_lines();
    draw_cell_address();
  }
}

void file_menu() {
  console::set_place(line::FILE_MENU);
  const int choice = run_sub_menu(FILE_BAR, FILE_LETTERS);
  console::set_place(line::FILE_MENU_CHOICE);
  // The choice is a local number, so at most one of the three runs, whatever a command does to
  // current_key. Restoring the top lines is left to main_menu.
  if (choice == 1) load_command();
  if (choice == 2) save_command();
  if (choice == 3) delete_file_command();
}

void quit_command() {
  console::set_place(line::QUIT_COMMAND);
  console::set_place(line::QUIT_QUESTION);
  if (!confirmed("QUIT: Are you sure (Y/N)")) return;
  console::set_place(line::QUIT_END);
  TextConsole::set_colors(console::color::LIGHT_GRAY, console::color::BLACK);
  TextConsole::clear();
  // The worksheet runs with the cursor hidden, so it is shown again before the program ends.
  TextConsole::set_cursor_visible(true);
  console::Process::end();
}

void erase_command() {
  console::set_place(line::ERASE_QUESTION);
  if (!confirmed("ERASE: Are you sure (Y/N)")) return;
  console::set_place(line::ERASE_RESTART);
  // State, open files and printer width are all reset before the jump, so the restart does not
  // begin with leftovers of the old worksheet.
  reset_program_state();
  console::TextFile::close_all();
  reset_printer_width();
  jump_to_restart();
}

void shell_out() {
  console::set_place(line::SHELL_OUT);
  TextConsole::set_cursor_visible(true);
  console::set_place(line::SHELL_CLEAR);
  TextConsole::clear();
  console::set_place(line::SHELL_RUN);
  console::CommandShell::run("");
  console::set_place(line::SHELL_REDRAW);
  // Wipes what the shell session left on the screen before the worksheet is drawn again.
  TextConsole::clear();
  redraw();
  TextConsole::set_cursor_visible(false);
}

void show_memory() {
  console::set_place(line::SHOW_MEMORY);
  clear_top_lines();
  console::set_place(line::MEMORY_WORKSHEET);
  // The byte count has to be handed over before free_string_space is asked, so that the figure
  // reflects the texts held now.
  console::SystemMemory::set_text_bytes(held_text_bytes());
  print_at(0, 0);
  TextConsole::print("Worksheet free memory: ");
  TextConsole::print(NumberText::print_form(console::SystemMemory::free_string_space()));
  TextConsole::print("(available");
  // In real arithmetic: 100 times the count would not fit a 16-bit whole number.
  const double used = console::real_floor(100.0 * value_count / MAX_VALUES);
  // The used share is rounded down, so the available share is rounded up: 12.7 percent used
  // becomes 12 and shows 88.
  TextConsole::print(NumberText::print_form(static_cast<float>(100.0 - used)));
  // The printed number ends in a blank; stepping back one column lets the percent sign overwrite
  // it.
  TextConsole::print(std::string(1, CURSOR_LEFT_CHARACTER));
  TextConsole::print("% cells)");
  TextConsole::new_line();
  console::set_place(line::MEMORY_COMPUTER);
  print_at(0, 1);
  TextConsole::print("Computer free memory : ");
  TextConsole::print(NumberText::print_form(console::SystemMemory::free_memory()));
  // A fixed column keeps the file name in place however many digits the memory figure has.
  TextConsole::tab_to(39);
  TextConsole::print("Actual Worksheet: ");
  TextConsole::print(current_file_name);
  TextConsole::new_line();
  console::set_place(line::MEMORY_WAIT);
  wait_for_key();
  console::set_place(line::MEMORY_END);
  clear_top_lines();
  draw_cell_address();
}

}  // namespace velta

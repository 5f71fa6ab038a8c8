// The Name menu: Create asks for a cell and a name, Delete and Modify let the user pick a name from the
// picker grid. Names are kept as typed (no case change, no test of their characters) and compared byte
// by byte; a name that stands twice is found in its first slot.
#include "velta/names.h"

#include "console/console.h"
#include "velta/addressing.h"
#include "velta/file_picker.h"
#include "velta/line_editor.h"
#include "velta/main_loop.h"
#include "velta/screen.h"
#include "velta/selector.h"
#include "velta/state.h"

namespace velta {

namespace line {
inline constexpr int NAME_MENU = 41930;
inline constexpr int NAME_MENU_CHOICE = 42130;
inline constexpr int NO_NAME_MESSAGE = 42215;
inline constexpr int NO_NAME_WAIT = 42235;
inline constexpr int NAME_MENU_RUN = 42290;
inline constexpr int CREATE_NAME = 42330;
inline constexpr int CREATE_CELL_QUESTION = 42410;
inline constexpr int CREATE_CELL_ANSWER = 42450;
inline constexpr int CREATE_PARSE_CELL = 42530;
inline constexpr int CREATE_NAME_QUESTION = 42570;
inline constexpr int CREATE_NAME_ANSWER = 42650;
inline constexpr int CREATE_DEFINE = 42690;
inline constexpr int DEFINE_NAME = 42730;
inline constexpr int INSERT_NAME_AT = 43290;
inline constexpr int REMOVE_NAME_AT = 43530;
inline constexpr int DELETE_NAME = 43730;
inline constexpr int DELETE_NAME_PICK = 43890;
inline constexpr int DELETE_NAME_REMOVE = 44010;
inline constexpr int DELETE_NAME_REDRAW = 44090;
inline constexpr int MODIFY_NAME = 44130;
inline constexpr int MODIFY_NAME_PICK = 44290;
inline constexpr int MODIFY_REFERENCE_TEXT = 44370;
inline constexpr int MODIFY_QUESTION = 44410;
inline constexpr int MODIFY_ANSWER = 44490;
inline constexpr int MODIFY_PARSE = 44530;
inline constexpr int MODIFY_REDRAW = 44570;
}  // namespace line

namespace {

using console::TextConsole;

constexpr std::string_view NAME_BAR = "Create Delete Modify Quit ";
constexpr std::string_view NAME_LETTERS = "CDMQ";
constexpr int CREATE_CHOICE = 1;
constexpr int DELETE_CHOICE = 2;
constexpr int MODIFY_CHOICE = 3;

NameEntry& name_slot(int slot) {
  return name_table[static_cast<std::size_t>(slot)];
}

// The prompt on row 2 and the answer typed on row 1.
std::string answer_to(const std::string& question) {
  print_at(0, 1);
  TextConsole::print(question);
  TextConsole::new_line();
  edit_text.clear();
  edit_field();
  return edit_text;
}

// The screen cleared, the request on row 1 and the names in the picker grid; the slot of the name
// picked, or 0 when the place picked holds no name.
int picked_name_slot(const std::string& request) {
  TextConsole::clear();
  print_at(0, 0);
  TextConsole::print(request);
  clear_picker_grid();
  fill_picker_with_names();
  pick_from_grid();
  const int slot = find_name_slot(picked_place());
  return slot <= MAX_NAMES ? slot : 0;
}

}  // namespace

void name_menu() {
  for (;;) {
    console::set_place(line::NAME_MENU);
    const int choice = run_sub_menu(NAME_BAR, NAME_LETTERS);
    console::set_place(line::NAME_MENU_CHOICE);
    if ((choice == DELETE_CHOICE || choice == MODIFY_CHOICE) && name_slot(1).name.empty()) {
      console::set_place(line::NO_NAME_MESSAGE);
      clear_top_lines();
      print_at(0, 0);
      TextConsole::print("No name to delete/modify !");
      console::set_place(line::NO_NAME_WAIT);
      wait_for_key();
      continue;
    }
    console::set_place(line::NAME_MENU_RUN);
    if (choice == CREATE_CHOICE) create_name_command();
    if (choice == DELETE_CHOICE) delete_name_command();
    if (choice == MODIFY_CHOICE) modify_name_command();
    return;
  }
}

void create_name_command() {
  console::set_place(line::CREATE_NAME);
  clear_top_lines();
  console::set_place(line::CREATE_CELL_QUESTION);
  const std::string cell_text = answer_to("What cell do you want to name ? ");
  console::set_place(line::CREATE_CELL_ANSWER);
  clear_top_lines();
  console::set_place(line::CREATE_PARSE_CELL);
  const CellAddress cell = parse_cell_reference(cell_text);
  console::set_place(line::CREATE_NAME_QUESTION);
  const std::string name = answer_to("What do you want to name it ? ");
  console::set_place(line::CREATE_DEFINE);
  define_name(name, cell.column, cell.row);
}

void define_name(const std::string& name, std::int16_t column, std::int16_t row) {
  console::set_place(line::DEFINE_NAME);
  for (int slot = 1; slot <= MAX_NAMES; ++slot) {
    NameEntry& entry = name_slot(slot);
    if (entry.name == name) {
      entry.column = column;
      entry.row = row;
      return;
    }
    // std::string compares its bytes as unsigned characters, a shorter text before a longer one.
    if (!entry.name.empty() && entry.name < name) {
      insert_name_at(slot + 1, name, column, row);
      return;
    }
  }
  insert_name_at(1, name, column, row);
}

void insert_name_at(int slot, const std::string& name, std::int16_t column, std::int16_t row) {
  console::set_place(line::INSERT_NAME_AT);
  // A name whose place would be after the last slot is not stored; the list keeps its names.
  if (slot < 1 || slot > MAX_NAMES) return;
  for (int moved = MAX_NAMES - 1; moved >= slot; --moved) name_slot(moved + 1) = name_slot(moved);
  name_slot(slot) = NameEntry{name, column, row};
}

void remove_name_at(int slot) {
  console::set_place(line::REMOVE_NAME_AT);
  if (slot < 1 || slot > MAX_NAMES) return;
  for (int moved = slot + 1; moved <= MAX_NAMES; ++moved) name_slot(moved - 1) = name_slot(moved);
  name_slot(MAX_NAMES) = NameEntry{};
}

void delete_name_command() {
  console::set_place(line::DELETE_NAME);
  console::set_place(line::DELETE_NAME_PICK);
  const int slot = picked_name_slot("Pick the name you want to delete : ");
  console::set_place(line::DELETE_NAME_REMOVE);
  if (slot != 0) remove_name_at(slot);
  console::set_place(line::DELETE_NAME_REDRAW);
  redraw();
}

void modify_name_command() {
  console::set_place(line::MODIFY_NAME);
  console::set_place(line::MODIFY_NAME_PICK);
  const int slot = picked_name_slot("Pick the name you want to modify : ");
  if (slot == 0) {
    console::set_place(line::MODIFY_REDRAW);
    redraw();
    return;
  }
  console::set_place(line::MODIFY_REFERENCE_TEXT);
  const NameEntry entry = name_slot(slot);
  edit_text =
      column_to_letters(entry.column) + console::NumberText::write_form(static_cast<std::int32_t>(entry.row));
  redraw();
  console::set_place(line::MODIFY_QUESTION);
  print_at(0, 1);
  TextConsole::print("Change the reference for name :");
  TextConsole::print(entry.name);
  console::set_place(line::MODIFY_ANSWER);
  edit_field();
  console::set_place(line::MODIFY_PARSE);
  const CellAddress cell = parse_cell_reference(edit_text);
  name_slot(slot).column = cell.column;
  name_slot(slot).row = cell.row;
  console::set_place(line::MODIFY_REDRAW);
  redraw();
}

}  // namespace velta

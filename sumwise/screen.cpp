// The screen: the cell line on row 1, the column header bar on row 2, the row labels and the 22 by 8 window
// of cells on rows 3 to 24, the cursor bar and the computed-cell bar (colours of single screen cells, the
// characters left alone), the live status line on row 25, the opening title animation and splash screen, and
// the full redraw that End cuts short. Window column k shows matrix column window_column_offset + k from
// screen column 9k - 5; screen row r - window_row_offset + 2 shows matrix row r.
#include "sumwise/screen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"
#include "sumwise/display_formats.h"
#include "sumwise/state.h"
#include "sumwise/waits.h"

namespace sumwise {

namespace {

using console::Keyboard;
using console::NumberText;
using console::SystemClock;
using console::TextConsole;

constexpr int LINE_ROW_TEXT = 610;
constexpr int LINE_CELL_NAME = 620;
constexpr int LINE_BLANK_TEST = 630;
constexpr int LINE_BLANK = 640;
constexpr int LINE_CONTENTS = 650;
constexpr int LINE_LONG_EQUATION = 660;
constexpr int LINE_WINDOW_CURSOR = 710;
constexpr int LINE_BAR_PLACE = 720;
constexpr int LINE_CURSOR_BAR = 730;
constexpr int LINE_MARK_VISIBLE = 810;
constexpr int LINE_MARK_TITLES = 812;
constexpr int LINE_MARK_BAR = 815;
constexpr int LINE_ERASE_BAR = 910;
constexpr int LINE_STATUS_COLORS = 1030;
constexpr int LINE_STATUS_NAME = 1040;
constexpr int LINE_STATUS_CLOCK = 1045;
constexpr int LINE_STATUS_MEMORY = 1050;
constexpr int LINE_STATUS_PRINTER = 1052;
constexpr int LINE_STATUS_CAPS = 1055;
constexpr int LINE_STATUS_SCROLL = 1060;
constexpr int LINE_STATUS_NUMBERS = 1065;
constexpr int LINE_STATUS_DISPLAY = 1066;
constexpr int LINE_STATUS_ORDER = 1070;
constexpr int LINE_TITLE_TEXTS = 1110;
constexpr int LINE_TITLE_SHOW = 1120;
constexpr int LINE_TITLE_BLANKS = 1130;
constexpr int LINE_TITLE_HIDE = 1140;
constexpr int LINE_SPLASH_START = 1170;
constexpr int LINE_SPLASH_PICTURE = 1172;  // the eight picture rows on 1172 to 1186
constexpr int LINE_SPLASH_CAPTION = 1188;
constexpr int LINE_SPLASH_PROMPT = 1190;
constexpr int LINE_BOX_TOP = 1192;
constexpr int LINE_BOX_SIDES = 1194;
constexpr int LINE_BOX_BOTTOM = 1196;
constexpr int LINE_FRAME_TITLE = 1210;
constexpr int LINE_FRAME_OPEN = 1220;
constexpr int LINE_FRAME_CLOSE = 1230;
constexpr int LINE_FRAME_MAKER = 1240;
constexpr int LINE_FRAME_DELAY = 1245;
constexpr int LINE_ROW_LABEL = 1330;
constexpr int LINE_HEADER_BAR = 1350;
constexpr int LINE_TITLES_PENDING = 1405;
constexpr int LINE_DRAW_CELL = 1415;
constexpr int LINE_END_POLL = 1420;
constexpr int LINE_VISIBLE_TITLES = 1502;
constexpr int LINE_VISIBLE_WINDOW = 1505;
constexpr int LINE_LOCATE_CELL = 1510;
constexpr int LINE_CELL_BLANK = 1520;
constexpr int LINE_CELL_LABEL = 1530;
constexpr int LINE_CELL_DISPLAY = 1540;
constexpr int LINE_CELL_ERROR = 1550;
constexpr int LINE_CELL_FIT = 1555;
constexpr int LINE_CELL_NUMBER = 1560;
constexpr int LINE_CLEAR_PROMPT = 2210;
constexpr int LINE_REDRAW_CLEAR = 2610;
constexpr int LINE_REDRAW_HEADERS = 2620;
constexpr int LINE_REDRAW_CELLS = 2630;

constexpr int STATUS_ROW = 25;
constexpr int LAST_PRINT_ROW = 24;
constexpr int PROMPT_CLEAR_END = 79;  // row 1 is blanked up to this column
constexpr int BAR_CELLS = 8;          // a number takes the first 8 columns of its 9
constexpr int VIDEO_CELLS = console::SCREEN_ROWS * console::SCREEN_COLUMNS;

constexpr char VERTICAL_LINE = console::cp437::BOX_VERTICAL;
constexpr char DOUBLE_VERTICAL_LINE = console::cp437::DOUBLE_VERTICAL;
constexpr char MIDDLE_DOT = '\xFA';
constexpr char ROW_LABEL_EDGE = console::cp437::LEFT_HALF_BLOCK;

constexpr std::string_view PROGRAM_NAME = "Sumwise 1.05";
constexpr std::string_view TITLE_TEXT = " Sumwise";
constexpr std::string_view MAKER_TEXT = "Fernhill Tally Labs";
constexpr std::string_view SPLASH_CAPTION = "Personal Computer";
constexpr std::string_view PRESS_ANY_KEY = " Press any key to continue ";
constexpr int TITLE_FRAMES = 10;

// The splash screen's logo, the maker's three initials in striped lower-half blocks ('#' stands for one).
constexpr std::array<std::string_view, 8> SPLASH_PICTURE = {
    "############    ############    ####        ", "############    ############    ####        ",
    "####                ####        ####        ", "##########          ####        ####        ",
    "##########          ####        ####        ", "####                ####        ####        ",
    "####                ####        ############", "####                ####        ############",
};
constexpr int SPLASH_PICTURE_COLUMN = 19;
constexpr int SPLASH_CAPTION_COLUMN = 33;

using console::TextAttribute;

// The attribute byte of a bar: 16 times the ground colour plus the character colour. Colour numbers are 0 to
// 15, so the byte never exceeds 255; a ground colour of 8 or more sets the blink bit, as the video memory
// reads it.
TextAttribute attribute_of(int ground_color, int character_color) {
  return static_cast<TextAttribute>((16 * ground_color + character_color) & 0xFF);
}

// Writes the attribute of the 8 screen cells of a bar straight into the text memory: a place past the end of
// a row continues on the next one, as the memory runs on, and a place beyond the screen is no cell of it.
void paint_bar(int row, int column, TextAttribute attribute) {
  const int first = (row - 1) * console::SCREEN_COLUMNS + (column - 1);
  for (int k = 0; k < BAR_CELLS; ++k) {
    const int place = first + k;
    if (place < 0 || place >= VIDEO_CELLS) continue;
    TextConsole::set_attribute(place / console::SCREEN_COLUMNS + 1, place % console::SCREEN_COLUMNS + 1,
                               attribute);
  }
}

// The cell lies under a fixed title: in the first window column while window_mode is a part of "CB" (the
// empty text is a part of every text), or in the first window row while it is a part of "RB".
bool under_title(int row, int column) {
  const bool column_title = std::string_view("CB").find(window_mode) != std::string_view::npos;
  const bool row_title = std::string_view("RB").find(window_mode) != std::string_view::npos;
  return (column_title && column - window_column_offset == 1) || (row_title && row - window_row_offset == 1);
}

bool in_window(int row, int column) {
  return window_row_offset < row && row <= window_row_offset + window_rows && window_column_offset < column &&
         column <= window_column_offset + window_columns;
}

void set_normal_colors() {
  TextConsole::set_colors(foreground_color, background_color, border_color);
}

void set_reverse_colors() {
  TextConsole::set_colors(background_color, foreground_color, border_color);
}

struct TitleTexts {
  std::string title, open, close, maker;
};

void animate_title_frames(const TitleTexts& texts, int frames) {
  for (int i = 1; i <= frames; ++i) {
    statement(LINE_FRAME_TITLE);
    TextConsole::locate(i, 37);
    TextConsole::print(texts.title);
    statement(LINE_FRAME_OPEN);
    TextConsole::locate(12, 4 * i);
    TextConsole::print(texts.open);
    statement(LINE_FRAME_CLOSE);
    TextConsole::locate(12, 82 - 4 * i);
    TextConsole::print(texts.close);
    statement(LINE_FRAME_MAKER);
    TextConsole::locate(24 - i, 33);
    TextConsole::print(texts.maker);
    statement(LINE_FRAME_DELAY);
    short_delay();
  }
}

}  // namespace

std::string two_digit_row(int row) {
  const std::string digits = "0" + NumberText::write_form(static_cast<std::int32_t>(row));
  return digits.substr(digits.size() - 2);
}

void clear_prompt_line() {
  statement(LINE_CLEAR_PROMPT);
  TextConsole::locate(1, 1);
  TextConsole::tab_to(PROMPT_CLEAR_END);
  TextConsole::locate(1, 1);
}

void draw_cell_line() {
  statement(LINE_ROW_TEXT);
  const std::string row_text = two_digit_row(cursor_row);
  statement(LINE_CELL_NAME);
  clear_prompt_line();
  statement(LINE_CELL_NAME);
  TextConsole::print(std::string(1, static_cast<char>(64 + cursor_column)) + row_text + "=");
  if (!inside_matrix(cursor_row, cursor_column)) return;
  const FormatCode& code = format_code[cursor_row][cursor_column];
  statement(LINE_BLANK_TEST);
  if (code.empty()) {
    statement(LINE_BLANK);
    TextConsole::print("(blank)");
    return;
  }
  statement(LINE_CONTENTS);
  const std::string& text = cell_text[cursor_row][cursor_column];
  if (code == "!") {
    TextConsole::print(text);
    return;
  }
  TextConsole::print(NumberText::print_form(cell_value[cursor_row][cursor_column]));
  TextConsole::print("  ");
  const int room = 76 - TextConsole::cursor_column();
  TextConsole::print(text.substr(0, room > 0 ? static_cast<std::size_t>(room) : 0));
  statement(LINE_LONG_EQUATION);
  if (text.size() > 60) TextConsole::print("...");
}

void draw_cursor_bar() {
  statement(LINE_WINDOW_CURSOR);
  window_cursor_row = static_cast<std::int16_t>(cursor_row - window_row_offset);
  window_cursor_column = static_cast<std::int16_t>(cursor_column - window_column_offset);
  statement(LINE_BAR_PLACE);
  bar_position = {window_cursor_row + 2, 9 * window_cursor_column - 5};
  statement(LINE_CURSOR_BAR);
  paint_bar(bar_position.row, bar_position.column, attribute_of(foreground_color, background_color));
}

void mark_computed_cell(int row, int column) {
  statement(LINE_MARK_VISIBLE);
  if (bold_option != "ON" || !in_window(row, column)) return;
  statement(LINE_MARK_TITLES);
  if (under_title(row, column)) return;
  statement(LINE_MARK_BAR);
  paint_bar(row - window_row_offset + 2, 9 * (column - window_column_offset) - 5,
            attribute_of(background_color, highlight_color));
}

void erase_cursor_bar() {
  statement(LINE_ERASE_BAR);
  paint_bar(bar_position.row, bar_position.column, attribute_of(background_color, foreground_color));
}

void draw_status_line() {
  statement(LINE_STATUS_COLORS);
  set_reverse_colors();
  statement(LINE_STATUS_NAME);
  TextConsole::locate(STATUS_ROW, 1);
  std::string line(PROGRAM_NAME);
  statement(LINE_STATUS_CLOCK);
  line += VERTICAL_LINE + SystemClock::date_text() + MIDDLE_DOT + SystemClock::time_text();
  statement(LINE_STATUS_MEMORY);
  line += NumberText::format_picture(std::string(1, VERTICAL_LINE) + "Mem: ###kB",
                                     static_cast<float>(free_space) / 1024.0f);
  const console::LockStates locks = Keyboard::lock_states();
  statement(LINE_STATUS_PRINTER);
  if (status_alternate == 1) {
    const std::string picture =
        std::string(1, DOUBLE_VERTICAL_LINE) + "\\" + std::string(21, ' ') + "\\" + VERTICAL_LINE + "###";
    line += NumberText::format_picture(picture, {printer_device, printer_width});
  } else {
    statement(LINE_STATUS_CAPS);
    line += DOUBLE_VERTICAL_LINE + std::string("Caps ") + (locks.caps_lock ? "On " : "Off");
    statement(LINE_STATUS_SCROLL);
    line += VERTICAL_LINE + std::string("Scroll ") + (locks.scroll_lock ? "On " : "Off");
    statement(LINE_STATUS_NUMBERS);
    line += VERTICAL_LINE + std::string(locks.num_lock ? "Numbers" : "Cursor ");
  }
  statement(LINE_STATUS_DISPLAY);
  line += DOUBLE_VERTICAL_LINE + std::string(monochrome_display ? "MONO " : "COLOR");
  statement(LINE_STATUS_ORDER);
  line += VERTICAL_LINE + compute_order + " ";
  // A printer width too wide for its three places would run the line past column 80; the print would then
  // go on below row 25, which scrolls the sheet away at every poll. What does not fit row 25 is left out.
  TextConsole::print(line.substr(0, static_cast<std::size_t>(console::SCREEN_COLUMNS)));
  set_normal_colors();
}

void play_title_animation() {
  statement(LINE_TITLE_TEXTS);
  TitleTexts texts{std::string(TITLE_TEXT), "(", ")", std::string(MAKER_TEXT)};
  statement(LINE_TITLE_SHOW);
  set_normal_colors();
  TextConsole::clear();
  animate_title_frames(texts, TITLE_FRAMES);
  statement(LINE_TITLE_BLANKS);
  texts = {std::string(TITLE_TEXT.size(), ' '), " ", " ", std::string(MAKER_TEXT.size(), ' ')};
  statement(LINE_TITLE_HIDE);
  animate_title_frames(texts, TITLE_FRAMES - 1);
}

void draw_splash_screen() {
  statement(LINE_SPLASH_START);
  TextConsole::locate(17, 1);
  for (std::size_t k = 0; k < SPLASH_PICTURE.size(); ++k) {
    statement(LINE_SPLASH_PICTURE + 2 * static_cast<int>(k));
    std::string picture_row(SPLASH_PICTURE[k]);
    for (char& character : picture_row) {
      if (character == '#') character = '\xDC';
    }
    TextConsole::tab_to(SPLASH_PICTURE_COLUMN);
    TextConsole::print(picture_row);
    TextConsole::new_line();
  }
  statement(LINE_SPLASH_CAPTION);
  TextConsole::new_line();
  TextConsole::tab_to(SPLASH_CAPTION_COLUMN);
  TextConsole::print(std::string(SPLASH_CAPTION));
  TextConsole::new_line();
  statement(LINE_SPLASH_PROMPT);
  TextConsole::new_line();
  TextConsole::new_line();
  set_reverse_colors();
  TextConsole::locate(24, 29);
  TextConsole::print(std::string(PRESS_ANY_KEY));
  set_normal_colors();
  statement(LINE_BOX_TOP);
  TextConsole::locate(4, 22);
  TextConsole::print("\xDA" + std::string(38, '\xC4') + "\xBF");
  statement(LINE_BOX_SIDES);
  for (int row = 5; row <= 9; ++row) {
    TextConsole::locate(row, 22);
    TextConsole::print(std::string(1, VERTICAL_LINE));
    TextConsole::locate(row, 61);
    TextConsole::print(std::string(1, VERTICAL_LINE));
  }
  statement(LINE_BOX_BOTTOM);
  TextConsole::locate(10, 22);
  TextConsole::print("\xC0" + std::string(38, '\xC4') + "\xD9");
}

void draw_headers() {
  for (int row = window_row_offset + 1; row <= window_row_offset + window_rows; ++row) {
    statement(LINE_ROW_LABEL);
    TextConsole::locate(row - window_row_offset + 2, 1);
    TextConsole::print(two_digit_row(row) + ROW_LABEL_EDGE);
  }
  statement(LINE_HEADER_BAR);
  TextConsole::locate(2, 3);
  const std::string blocks(HEADER_BLOCKS);
  for (int column = window_column_offset + 1; column <= window_column_offset + window_columns; ++column) {
    std::string header = blocks;
    header.append(" ").append(1, static_cast<char>(64 + column)).append(" ").append(blocks);
    TextConsole::print(header);
  }
  TextConsole::print(blocks);
}

void draw_visible_cells() {
  statement(LINE_TITLES_PENDING);
  if (window_mode != " ") titles_pending = true;
  for (int row = window_row_offset + 1; row <= window_row_offset + window_rows; ++row) {
    for (int column = window_column_offset + 1; column <= window_column_offset + window_columns; ++column) {
      statement(LINE_DRAW_CELL);
      locate_and_draw_cell(row, column);
      statement(LINE_END_POLL);
      if (poll_for_end_key()) return;
    }
  }
}

void draw_cell_if_visible(int row, int column) {
  statement(LINE_VISIBLE_TITLES);
  if (under_title(row, column)) return;
  statement(LINE_VISIBLE_WINDOW);
  if (!in_window(row, column)) return;
  locate_and_draw_cell(row, column);
}

void locate_and_draw_cell(int row, int column) {
  statement(LINE_LOCATE_CELL);
  TextConsole::locate(row - window_row_offset + 2, 9 * (column - window_column_offset) - 5);
  draw_cell(row, column);
}

void draw_cell(int row, int column) {
  statement(LINE_CELL_BLANK);
  // Places outside the matrix hold nothing to draw.
  if (!inside_matrix(row, column)) return;
  const FormatCode& code = format_code[row][column];
  if (code.empty()) {
    TextConsole::print(std::string(static_cast<std::size_t>(CELL_WIDTH), ' '));
    return;
  }
  statement(LINE_CELL_LABEL);
  if (code == "!") {
    const std::string& text = cell_text[row][column];
    TextConsole::print(text);
    if (text.size() < static_cast<std::size_t>(CELL_WIDTH)) {
      TextConsole::print(std::string(static_cast<std::size_t>(CELL_WIDTH) - text.size(), ' '));
    }
    return;
  }
  statement(LINE_CELL_DISPLAY);
  const DisplayForm form = build_cell_display(row, column);
  if (form.finished) {
    statement(LINE_CELL_DISPLAY);
    TextConsole::print(form.text);
    return;
  }
  statement(LINE_CELL_ERROR);
  const CellValue value = cell_value[row][column];
  if (value == ERROR_VALUE) {
    TextConsole::print(std::string(ERROR_TEXT));
    return;
  }
  statement(LINE_CELL_FIT);
  const double shown = form.percent ? static_cast<double>(value) * 100 : static_cast<double>(value);
  if (format_number(form.text, shown).starts_with('%')) {
    statement(LINE_CELL_FIT);
    TextConsole::print(std::string(OVERFLOW_MARKER));
    return;
  }
  statement(LINE_CELL_NUMBER);
  TextConsole::print(NumberText::format_picture(form.text, shown));
}

void redraw() {
  statement(LINE_REDRAW_CLEAR);
  TextConsole::set_print_window(1, LAST_PRINT_ROW);
  TextConsole::clear();
  TextConsole::reset_print_window();
  statement(LINE_REDRAW_HEADERS);
  draw_headers();
  statement(LINE_REDRAW_CELLS);
  draw_visible_cells();
}

}  // namespace sumwise

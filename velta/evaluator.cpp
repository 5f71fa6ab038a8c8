// The expression evaluator: one pass over the formula from left to right with no parse tree. Each
// operand is combined at once with the value of its level; "(" opens the next level and ")" closes it
// into the level below. There is no precedence among the operators: 2+3*4 is 20. Also the range walk
// (shared with the Range command) and the split of a typed range into its two corner texts.
#include "velta/evaluator.h"

#include <cstddef>
#include <string>

#include "console/console.h"
#include "velta/addressing.h"
#include "velta/main_loop.h"
#include "velta/screen.h"
#include "velta/tables.h"

namespace velta {

namespace line {
constexpr int NUMBER_OPERAND = 2010;
constexpr int OPERAND_WORD = 4170;
constexpr int OPERAND_NAME = 4340;
constexpr int OPERAND_NOT_FOUND = 4350;
constexpr int OPERAND_NO_WORD = 4530;
// The pending operator applied to the level's value and the operand.
constexpr int APPLY_PRODUCT = 4690;
constexpr int APPLY_QUOTIENT = 4770;
constexpr int APPLY_SUM = 4850;
constexpr int APPLY_DIFFERENCE = 4930;
constexpr int APPLY_POWER = 4945;
constexpr int APPLY_REMAINDER = 4955;
constexpr int EXPRESSION_ERROR = 4970;
constexpr int EXPRESSION_ERROR_MESSAGE = 5020;
constexpr int EXPRESSION_ERROR_WAIT = 5030;
// The operator of the level below applied when ")" closes a level.
constexpr int CLOSE_PRODUCT = 5130;
constexpr int CLOSE_QUOTIENT = 5210;
constexpr int CLOSE_SUM = 5290;
constexpr int CLOSE_DIFFERENCE = 5370;
constexpr int CLOSE_POWER = 5385;
constexpr int CLOSE_REMAINDER = 5395;
constexpr int EVALUATION_END = 6050;
// The range walk and its operations.
constexpr int WALK_FIRST_COLUMN = 33330;
constexpr int WALK_FIRST_ENTRY = 33490;
constexpr int WALK_TEST = 33530;
constexpr int WALK_APPLY = 33570;
constexpr int WALK_NEXT_ENTRY = 33610;
constexpr int WALK_NEXT_COLUMN = 33690;
constexpr int SET_FORMAT = 33850;
constexpr int DELETE_CELL_FORMULA_STEP = 33930;
constexpr int DELETE_CELL_ENTRY_STEP = 33970;
constexpr int ADD_TO_SUM = 34090;
constexpr int ADD_AND_COUNT_SUM = 34210;
constexpr int ADD_AND_COUNT_COUNT = 34250;
// The range functions.
constexpr int RANGE_FUNCTION = 40690;
constexpr int RANGE_SUM_WALK = 40770;
constexpr int RANGE_SUM_OPERAND = 40810;
constexpr int RANGE_AVERAGE_WALK = 41010;
constexpr int RANGE_AVERAGE = 41050;
constexpr int FUNCTION_RANGE_COMMA = 41330;
constexpr int FUNCTION_RANGE_FIRST = 41370;
constexpr int FUNCTION_RANGE_CLOSE = 41410;
constexpr int FUNCTION_RANGE_LAST = 41450;
constexpr int FUNCTION_RANGE_POSITION = 41570;
constexpr int SPLIT_RANGE_COMMA = 49330;
constexpr int SPLIT_RANGE_NONE = 49370;
constexpr int SPLIT_RANGE_FIRST = 49450;
constexpr int SPLIT_RANGE_LAST = 49490;
}  // namespace line

namespace {

using console::NumberText;

constexpr char BLANK = ' ';
constexpr int NO_OPERATOR = 0;
constexpr int OPEN_PARENTHESIS = 7;
constexpr int CLOSE_PARENTHESIS = 8;
constexpr int OUTER_LEVEL = 1;

// The statement of each of the six operators (codes 1 to 6), when an operand is combined and when ")"
// closes a level.
constexpr int APPLY_LINES[] = {0,
                               line::APPLY_PRODUCT,
                               line::APPLY_QUOTIENT,
                               line::APPLY_SUM,
                               line::APPLY_DIFFERENCE,
                               line::APPLY_POWER,
                               line::APPLY_REMAINDER};
constexpr int CLOSE_LINES[] = {0,
                               line::CLOSE_PRODUCT,
                               line::CLOSE_QUOTIENT,
                               line::CLOSE_SUM,
                               line::CLOSE_DIFFERENCE,
                               line::CLOSE_POWER,
                               line::CLOSE_REMAINDER};

// Where the walk between the operand and the operator states stands.
enum class Step { operand, operator_, end };

// The scan of one formula: the 1-based position in edit_text, the open level, the first-operand mark
// and the operand read last.
struct Scan {
  std::size_t position = 1;
  int level = OUTER_LEVEL;
  bool first_operand = true;
  CellValue operand = 0;
};

bool is_digit_character(char character) {
  return character >= '0' && character <= '9';
}

bool is_capital(char character) {
  return character >= 'A' && character <= 'Z';
}

// The character at a 1-based position that lies within edit_text.
char character_at(std::size_t position) {
  return edit_text[position - 1];
}

// The code of a character in OPERATORS (1 to 8), 0 when it is none of them.
int operator_code(char character) {
  const std::size_t found = OPERATORS.find(character);
  return found == std::string_view::npos ? NO_OPERATOR : static_cast<int>(found) + 1;
}

// left (operator) right, computed from the two single-precision operands and stored once as a single.
CellValue combine(int code, CellValue left, CellValue right, int statement) {
  console::set_place(statement);
  const double a = left;
  const double b = right;
  switch (code) {
    case 1:
      return console::to_single(console::real_multiply(a, b));
    case 2:
      return console::to_single(console::real_divide(a, b));
    case 3:
      return console::to_single(console::real_add(a, b));
    case 4:
      return console::to_single(console::real_subtract(a, b));
    case 5:
      return console::to_single(console::real_power(a, b));
    case 6: {
      // The remainder takes the sign of the operand: the division rounds down.
      const double whole = console::real_floor(console::real_divide(a, b));
      return console::to_single(console::real_subtract(a, console::real_multiply(whole, b)));
    }
    default:
      return left;
  }
}

// Skips blanks; false when the scan has passed the end of the formula.
bool skip_blanks(Scan& scan) {
  while (scan.position <= edit_text.size() && character_at(scan.position) == BLANK) ++scan.position;
  return scan.position <= edit_text.size();
}

// The message on row 1 and a key; the evaluation ends with the value of the level open now.
Step show_expression_error() {
  console::set_place(line::EXPRESSION_ERROR);
  clear_top_lines();
  console::set_place(line::EXPRESSION_ERROR_MESSAGE);
  print_at(0, 0);
  console::TextConsole::print("EXPRESSION ERROR!  PRESS A KEY TO CONTINUE");
  console::TextConsole::new_line();
  console::set_place(line::EXPRESSION_ERROR_WAIT);
  wait_for_key();
  return Step::end;
}

// The 1-based position of the first `character` at or after `from`; 0 when there is none.
std::size_t find_from(const std::string& text, char character, std::size_t from) {
  if (from == 0 || from > text.size()) return 0;
  const std::size_t found = text.find(character, from - 1);
  return found == std::string::npos ? 0 : found + 1;
}

// `length` characters of edit_text from the 1-based position `start` (fewer at its end); a negative
// length is an illegal function call.
std::string middle_of_text(std::size_t start, std::ptrdiff_t length) {
  if (length < 0) console::RunError::raise(console::run_error::ILLEGAL_FUNCTION_CALL);
  if (start > edit_text.size()) return {};
  return edit_text.substr(start - 1, static_cast<std::size_t>(length));
}

// The argument of a range function, from the character after the scan position up to the first ","
// and from there up to the first ")"; the scan goes on after that ")". The corners come back parsed.
void parse_function_range(Scan& scan, CellAddress& first, CellAddress& last) {
  console::set_place(line::FUNCTION_RANGE_COMMA);
  const std::size_t comma = find_from(edit_text, ',', scan.position);
  console::set_place(line::FUNCTION_RANGE_FIRST);
  first_corner_text = middle_of_text(
      scan.position + 1, static_cast<std::ptrdiff_t>(comma) - static_cast<std::ptrdiff_t>(scan.position) - 1);
  console::set_place(line::FUNCTION_RANGE_CLOSE);
  const std::size_t close = find_from(edit_text, ')', scan.position);
  console::set_place(line::FUNCTION_RANGE_LAST);
  last_corner_text =
      middle_of_text(comma + 1, static_cast<std::ptrdiff_t>(close) - static_cast<std::ptrdiff_t>(comma) - 1);
  first = parse_cell_reference(first_corner_text);
  last = parse_cell_reference(last_corner_text);
  console::set_place(line::FUNCTION_RANGE_POSITION);
  scan.position = close + 1;
}

// The operand that a word beginning with "@" gives: the sum or the average of the value entries of its
// rectangle; 0 for any other function word, whose argument is read all the same.
CellValue evaluate_range_function(const std::string& word, Scan& scan) {
  console::set_place(line::RANGE_FUNCTION);
  RangeWalk walk;
  CellAddress first;
  CellAddress last;
  if (word == "@SUM") {
    parse_function_range(scan, first, last);
    console::set_place(line::RANGE_SUM_WALK);
    walk_range(first.column, first.row, last.column, last.row, RangeOperation::add_to_sum, walk);
    console::set_place(line::RANGE_SUM_OPERAND);
    return walk.sum;
  }
  if (word == "@AVE") {
    parse_function_range(scan, first, last);
    walk.count = 0;
    console::set_place(line::RANGE_AVERAGE_WALK);
    walk_range(first.column, first.row, last.column, last.row, RangeOperation::add_to_sum_and_count, walk);
    console::set_place(line::RANGE_AVERAGE);
    return console::to_single(console::real_divide(walk.sum, walk.count));
  }
  parse_function_range(scan, first, last);
  return 0;
}

// The operand read last joins the level: as its first value, or through the pending operator (none
// drops it).
Step combine_operand(Scan& scan) {
  EvalLevel& level = eval_stack[static_cast<std::size_t>(scan.level)];
  if (scan.first_operand) {
    level.value = scan.operand;
    scan.first_operand = false;
  } else if (level.pending_operator != NO_OPERATOR) {
    level.value =
        combine(level.pending_operator, level.value, scan.operand, APPLY_LINES[level.pending_operator]);
  }
  return Step::operator_;
}

// An operand: a number, "(", a range function, a cell reference or a name.
Step read_operand(Scan& scan) {
  if (!skip_blanks(scan)) return Step::end;

  // A number: digits and points, a "-" only as its first character.
  std::string number;
  while (scan.position <= edit_text.size()) {
    const char character = character_at(scan.position);
    if (!(is_digit_character(character) || character == '.' || (character == '-' && number.empty()))) break;
    number += character;
    ++scan.position;
  }
  if (!number.empty()) {
    console::set_place(line::NUMBER_OPERAND);
    scan.operand = console::to_single(NumberText::parse(number));
    return combine_operand(scan);
  }

  const char first = character_at(scan.position);
  if (operator_code(first) == OPEN_PARENTHESIS) {
    // The stack has no level beyond MAX_EVAL_LEVEL: nesting deeper is an expression error.
    if (scan.level >= MAX_EVAL_LEVEL) return show_expression_error();
    ++scan.level;
    eval_stack[static_cast<std::size_t>(scan.level)] = EvalLevel{};
    scan.first_operand = true;
    ++scan.position;
    return Step::operand;
  }
  if (!is_capital(first) && first != '@') {
    console::set_place(line::OPERAND_NO_WORD);
    return show_expression_error();
  }

  std::string word;
  while (scan.position <= edit_text.size()) {
    const char character = character_at(scan.position);
    if (!(character == '@' || character == '$' || is_capital(character) || is_digit_character(character)))
      break;
    word += character;
    ++scan.position;
  }
  if (word.front() == '@') {
    scan.operand = evaluate_range_function(word, scan);
    return combine_operand(scan);
  }

  // A cell reference wins over a name written the same way.
  console::set_place(line::OPERAND_WORD);
  const CellAddress cell = parse_cell_reference(word);
  CellValue number_of_cell = 0;
  if (find_value_entry(cell.column, cell.row, &number_of_cell) != -1) {
    scan.operand = number_of_cell;
    return combine_operand(scan);
  }
  console::set_place(line::OPERAND_NAME);
  if (find_named_cell(word, &number_of_cell) != -1) {
    scan.operand = number_of_cell;
    return combine_operand(scan);
  }
  console::set_place(line::OPERAND_NOT_FOUND);
  return show_expression_error();
}

// An operator: any character that is none of the six sets "no operator", so the next operand is
// dropped; "(" here opens no level; ")" closes the level into the one below.
Step read_operator(Scan& scan) {
  if (!skip_blanks(scan)) return Step::end;
  const int code = operator_code(character_at(scan.position));
  ++scan.position;
  if (code <= 6) {
    eval_stack[static_cast<std::size_t>(scan.level)].pending_operator = code;
    return Step::operand;
  }
  if (code == OPEN_PARENTHESIS) return Step::operand;

  // There is no level below level 0: a second unmatched ")" is an expression error.
  if (scan.level == 0) return show_expression_error();
  EvalLevel& closed = eval_stack[static_cast<std::size_t>(scan.level)];
  const EvalLevel& below = eval_stack[static_cast<std::size_t>(scan.level - 1)];
  if (below.pending_operator != NO_OPERATOR) {
    closed.value =
        combine(below.pending_operator, below.value, closed.value, CLOSE_LINES[below.pending_operator]);
  }
  --scan.level;
  eval_stack[static_cast<std::size_t>(scan.level)].value = closed.value;
  return Step::operator_;
}

}  // namespace

CellValue evaluate_formula() {
  edit_text += BLANK;
  Scan scan;
  eval_stack[OUTER_LEVEL] = EvalLevel{};
  Step step = Step::operand;
  while (step != Step::end) step = step == Step::operand ? read_operand(scan) : read_operator(scan);
  console::set_place(line::EVALUATION_END);
  return eval_stack[static_cast<std::size_t>(scan.level)].value;
}

void walk_range(std::int16_t first_column, std::int16_t first_row, std::int16_t last_column,
                std::int16_t last_row, RangeOperation operation, RangeWalk& walk) {
  console::set_place(line::WALK_FIRST_COLUMN);
  std::int16_t column = first_column;
  int slot = 0;
  do {
    slot = find_first_entry_in_column(column, first_row);
    console::set_place(line::WALK_FIRST_ENTRY);
    // The end marker is no cell: the walk stops before it, also in column 999.
    for (;;) {
      console::set_place(line::WALK_TEST);
      if (slot < 1 || slot > value_count) break;
      const ValueEntry& entry = value_table[static_cast<std::size_t>(slot)];
      if (entry.column != column || entry.row < first_row || entry.row > last_row) break;
      console::set_place(line::WALK_APPLY);
      switch (operation) {
        case RangeOperation::set_entry_format: {
          // The code is set before the decimals are rounded: decimals beyond 16 bits fail with the
          // first entry's new code already in place.
          console::set_place(line::SET_FORMAT);
          ValueEntry& formatted = value_table[static_cast<std::size_t>(slot)];
          formatted.format_code = console::to_whole16(walk.format_code);
          formatted.decimals = console::to_whole16(walk.decimals);
          break;
        }
        case RangeOperation::delete_cell:
          console::set_place(line::DELETE_CELL_FORMULA_STEP);
          delete_cell_formula(slot);
          console::set_place(line::DELETE_CELL_ENTRY_STEP);
          delete_value_entry(slot);
          break;
        case RangeOperation::add_to_sum:
          console::set_place(line::ADD_TO_SUM);
          walk.sum = console::to_single(console::real_add(walk.sum, NumberText::parse(entry.text)));
          break;
        case RangeOperation::add_to_sum_and_count:
          console::set_place(line::ADD_AND_COUNT_SUM);
          walk.sum = console::to_single(console::real_add(walk.sum, NumberText::parse(entry.text)));
          console::set_place(line::ADD_AND_COUNT_COUNT);
          walk.count = console::whole16_add(walk.count, 1);
          break;
      }
      console::set_place(line::WALK_NEXT_ENTRY);
      ++slot;
    }
    console::set_place(line::WALK_NEXT_COLUMN);
    column = console::whole16_add(column, 1);
  } while (column <= last_column && slot <= value_count);
}

void split_range_text() {
  console::set_place(line::SPLIT_RANGE_COMMA);
  const std::size_t comma = edit_text.find(',');
  if (comma == std::string::npos) {
    console::set_place(line::SPLIT_RANGE_NONE);
    first_corner_text = edit_text;
    last_corner_text = edit_text;
    return;
  }
  console::set_place(line::SPLIT_RANGE_FIRST);
  first_corner_text = edit_text.substr(0, comma);
  console::set_place(line::SPLIT_RANGE_LAST);
  last_corner_text = edit_text.substr(comma + 1);
}

}  // namespace velta

// Equations: the EQUATION command, the normaliser that rewrites a typed equation into its stored form
// (capitals, two row digits after each reference letter), and the evaluator, which reads an equation
// strictly from left to right with no precedence among operators; only brackets change the order.
#include "sumwise/equations.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "sumwise/entry.h"
#include "sumwise/screen.h"
#include "sumwise/state.h"

namespace sumwise {

std::array<EvalLevel, MAX_EVAL_LEVEL + 1> eval_stack{};
std::int16_t eval_level = 1;
CellValue eval_operand = 0;
bool eval_succeeded = true;

namespace {

using console::InputEnd;
using console::NumberText;
using console::TextConsole;

constexpr int LETTER_BASE = 64;  // the code before "A": column A is 1
// The position of the character being read is a 16-bit whole number.
constexpr std::size_t LONGEST_EQUATION = 32767;

constexpr std::string_view OPERATORS = "+-*/^%";
constexpr std::string_view NUMBER_CHARACTERS = "0123456789. /";

// The statement of each operator, in the order of OPERATORS.
constexpr std::array<int, 6> OPERATOR_LINES = {6210, 6215, 6220, 6225, 6230, 6235};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_capital(char c) {
  return c >= 'A' && c <= 'Z';
}

bool is_value_cell(int row, int column) {
  const FormatCode& code = format_code[row][column];
  return !code.empty() && code != "!";
}

// The value a reference reads: the cell's value, or 0 for a place outside the matrix (a row text that
// reads as a negative number or beyond the last row).
CellValue referenced_value(int row, int column) {
  return inside_matrix(row, column) ? cell_value[row][column] : 0;
}

// The reference whose letter stands at `position`: its row is two characters when the character two
// places after the letter is a digit or lies past the end, otherwise one. The position moves past the row.
void read_cell_reference(const std::string& text, int& position) {
  statement(6160);
  const auto letter_index = static_cast<std::size_t>(position - 1);
  const int column = static_cast<unsigned char>(text[letter_index]) - LETTER_BASE;
  const std::size_t two_after = letter_index + 2;
  const std::size_t row_length = two_after >= text.size() || is_digit(text[two_after]) ? 2 : 1;
  const std::string row_text =
      letter_index + 1 < text.size() ? text.substr(letter_index + 1, row_length) : "";
  const std::int16_t row = console::to_whole16(NumberText::parse(row_text));
  statement(6170);
  position += static_cast<int>(row_length);
  eval_operand = referenced_value(row, column);
}

// The number that starts at `position`: it runs on over every following digit, ".", blank and "/"; the
// position moves to its last character.
void read_number_literal(const std::string& text, int& position) {
  statement(6180);
  const auto first = static_cast<std::size_t>(position - 1);
  std::size_t end = first;
  while (end < text.size() && NUMBER_CHARACTERS.find(text[end]) != std::string_view::npos) ++end;
  statement(6190);
  eval_operand = parse_number_text(text.substr(first, end - first));
  statement(6195);
  position = static_cast<int>(end);
}

// The current level's pending operator applied to its accumulator and the operand.
void apply_operator() {
  statement(6200);
  EvalLevel& level = eval_stack[static_cast<std::size_t>(eval_level)];
  const std::int16_t code = level.pending_operator;
  if (code < 1 || code > static_cast<std::int16_t>(OPERATORS.size())) return;
  statement(OPERATOR_LINES[static_cast<std::size_t>(code - 1)]);
  const double s = level.accumulator;
  const double t = eval_operand;
  switch (OPERATORS[static_cast<std::size_t>(code - 1)]) {
    case '+':
      level.accumulator = console::to_single(console::real_add(s, t));
      break;
    case '-':
      level.accumulator = console::to_single(console::real_subtract(s, t));
      break;
    case '*':
      level.accumulator = console::to_single(console::real_multiply(s, t));
      break;
    case '/':
      level.accumulator = t == 0 ? OVERFLOW_VALUE : console::to_single(console::real_divide(s, t));
      break;
    case '^':
      level.accumulator = console::to_single(console::real_power(s, t));
      break;
    case '%': {
      if (t == 0) {
        level.accumulator = OVERFLOW_VALUE;
        break;
      }
      // S - INT(S / T) * T, each step in single precision: the result takes the sign of T.
      const double quotient = console::real_floor(console::to_single(console::real_divide(s, t)));
      const double multiple = console::to_single(console::real_multiply(quotient, t));
      level.accumulator = console::to_single(console::real_subtract(s, multiple));
      break;
    }
    default:
      break;
  }
}

void fail_evaluation() {
  eval_succeeded = false;
}

// Runs the evaluator over the whole text from a level 1 already set up; the result is left in level 1.
void evaluate_all_characters(const std::string& text) {
  statement(6130);
  if (text.size() > LONGEST_EQUATION) console::RunError::raise(console::run_error::OVERFLOW);
  const int length = static_cast<int>(text.size());
  for (int position = 1; position <= length; ++position) {
    evaluate_character(text, position);
    if (!eval_succeeded) {
      eval_stack[1].accumulator = ERROR_VALUE;
      return;
    }
  }
}

}  // namespace

void start_evaluation(CellValue starting_value) {
  eval_operand = 0;
  eval_stack[1].pending_operator = PLUS_OPERATOR;
  eval_stack[1].accumulator = starting_value;
  eval_level = 1;
}

void evaluate_character(const std::string& text, int& position) {
  statement(6250);
  eval_succeeded = true;
  const char c = text[static_cast<std::size_t>(position - 1)];
  statement(6260);
  if (is_capital(c)) {
    read_cell_reference(text, position);
    apply_operator();
    return;
  }
  statement(6265);
  if (is_digit(c) || c == '.') {
    read_number_literal(text, position);
    apply_operator();
    return;
  }
  statement(6270);
  if (const std::size_t code = OPERATORS.find(c); code != std::string_view::npos) {
    // A second operator simply replaces the first: A01*-2 is A01 - 2.
    eval_stack[static_cast<std::size_t>(eval_level)].pending_operator = static_cast<std::int16_t>(code + 1);
    return;
  }
  statement(6275);
  if (c == '(') {
    // The stack has no level above its last: such an equation is not evaluated further.
    if (eval_level >= MAX_EVAL_LEVEL) return fail_evaluation();
    ++eval_level;
    eval_stack[static_cast<std::size_t>(eval_level)] = {0, PLUS_OPERATOR};
    return;
  }
  statement(6280);
  if (c == ')') {
    if (eval_level <= 0) return fail_evaluation();
    eval_operand = eval_stack[static_cast<std::size_t>(eval_level)].accumulator;
    --eval_level;
    apply_operator();
    return;
  }
  statement(6290);
  if (c == ' ') return;
  statement(6295);
  fail_evaluation();
}

CellValue evaluate_text(const std::string& text, CellValue starting_value) {
  statement(6120);
  start_evaluation(starting_value);
  evaluate_all_characters(text);
  return eval_stack[1].accumulator;
}

void evaluate_formula(int row, int column) {
  // The text is read from the cell as it stands: the equation is never changed by its evaluation.
  const CellValue result = evaluate_text(cell_text[row][column], 0);
  statement(6140);
  cell_value[row][column] = result;
  statement(6150);
  draw_cell_if_visible(row, column);
  mark_computed_cell(row, column);
}

void evaluate_cell(int row, int column) {
  statement(6110);
  if (!inside_matrix(row, column)) return;
  if (!is_value_cell(row, column) || cell_text[row][column].empty()) return;
  evaluate_formula(row, column);
}

std::string normalise_equation(const std::string& typed) {
  statement(5810);
  std::string normalised;
  std::int16_t since_letter = 1;  // characters since the last reference letter
  for (std::size_t i = 0; i < typed.size(); ++i) {
    statement(5820);
    since_letter = console::whole16_add(since_letter, 1);
    auto code = static_cast<unsigned char>(typed[i]);
    if (code >= 'a') code = static_cast<unsigned char>(code & 0xDF);
    const auto c = static_cast<char>(code);
    statement(5830);
    const bool next_is_digit = i + 1 < typed.size() && is_digit(typed[i + 1]);
    if (code >= 'A' && code <= static_cast<unsigned char>(last_column_letter)) {
      since_letter = 0;
    } else if (since_letter == 1 && !next_is_digit) {
      // A reference letter followed by one row digit gets its leading "0".
      normalised += '0';
    }
    statement(5840);
    normalised += c;
  }
  statement(5850);
  return normalised;
}

void enter_formula() {
  statement(5710);
  clear_prompt_line();
  const std::string typed = TextConsole::input_line("Enter equation: ", InputEnd::stay);
  statement(5720);
  // The equation is stored before it is evaluated: a failure never loses it.
  cell_text[cursor_row][cursor_column] = normalise_equation(typed);
  statement(5730);
  FormatCode& code = format_code[cursor_row][cursor_column];
  if (code.empty() || code == "!") code = "G";
  statement(5740);
  evaluate_cell(cursor_row, cursor_column);
  draw_cell_if_visible(cursor_row, cursor_column);
}

}  // namespace sumwise

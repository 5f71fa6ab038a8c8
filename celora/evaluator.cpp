// The formula evaluator. Cell references become the number texts of the referenced cells' stored values
// before anything is computed, so a formula sees exactly the seven digits that a value's text carries.
// There is no precedence among the operators: 2+3*4 is 20.
#include "celora/evaluator.h"

#include <cstddef>
#include <string_view>

#include "console/console.h"

namespace celora {

namespace {

using console::NumberText;

constexpr std::string_view SPLIT_CHARACTERS = "+-*/^()";
constexpr std::string_view SIGNING_OPERATORS = "+-*/^";
// The largest magnitude a formula's result may have to be narrowed to a single-precision value.
constexpr double SINGLE_LIMIT = 3.402823466E+38;
// The marker of "no operator yet" in the flat evaluation.
constexpr char NO_OPERATOR = '\0';

bool is_digit(char character) {
  return character >= '0' && character <= '9';
}

// The 1-based position of the first `character` at or after position `from` (0 or 1: from the start);
// 0 when there is none.
std::size_t find_from(const std::string& text, char character, std::size_t from) {
  const std::size_t start = from == 0 ? 0 : from - 1;
  if (start >= text.size()) return 0;
  const std::size_t found = text.find(character, start);
  return found == std::string::npos ? 0 : found + 1;
}

// Left to right, no precedence: operand characters are digits, "~" and ".", an "E" with the three
// characters after it; every other character is an operator that applies the operand before it.
double evaluate_flat(const std::string& expression) {
  double total = 0;
  std::string operand;
  char pending_operator = NO_OPERATOR;
  bool first = true;
  std::size_t i = 0;
  while (i < expression.size()) {
    const char character = expression[i];
    if (is_digit(character) || character == '~' || character == '.') {
      operand += character;
      ++i;
    } else if (character == 'E') {
      operand += expression.substr(i, 4);
      i += 4;
    } else {
      if (first) {
        total = NumberText::parse(operand);
        first = false;
      } else {
        total = apply_operator(total, operand, pending_operator);
      }
      operand.clear();
      pending_operator = character;
      ++i;
    }
  }
  if (!operand.empty()) total = apply_operator(total, operand, pending_operator);
  return total;
}

// The cell that a reference token ("#" column "," row) names. Without a ",", the column text is empty
// and the row text is the whole token.
struct Reference {
  std::int16_t column = 0;
  std::int16_t row = 0;
};

Reference read_reference(const std::string& token) {
  const std::size_t comma = token.find(',');
  const std::string column_text = comma == std::string::npos ? std::string{} : token.substr(1, comma - 1);
  const std::string row_text = comma == std::string::npos ? token : token.substr(comma + 1);
  return {console::to_whole16(NumberText::parse(column_text)),
          console::to_whole16(NumberText::parse(row_text))};
}

}  // namespace

int tokenize_formula(const std::string& body) {
  std::size_t split_count = 0;
  for (const char character : body) {
    if (SPLIT_CHARACTERS.find(character) != std::string_view::npos) ++split_count;
  }
  // k split characters fill 2k + 1 slots.
  if (2 * split_count + 1 > static_cast<std::size_t>(MAX_TOKEN_SLOTS)) return 0;
  formula_tokens.fill(std::string{});
  std::size_t count = 1;
  for (const char character : body) {
    if (SPLIT_CHARACTERS.find(character) != std::string_view::npos) {
      ++count;
      formula_tokens[count] = std::string(1, character);
      ++count;
    } else {
      formula_tokens[count] += character;
    }
  }
  return static_cast<int>(count);
}

std::string prepare_expression(const std::string& expression) {
  std::string prepared;
  for (const char character : expression) {
    if (character != ' ') prepared += character;
  }
  if (prepared.size() < 2) return prepared;
  // The count is taken before any "0" is inserted, so the last characters of a lengthened text are not
  // looked at.
  const std::size_t last = prepared.size() - 1;
  for (std::size_t i = 1; i <= last; ++i) {
    const char c = prepared[i - 1];
    const char d = prepared[i];
    if (SIGNING_OPERATORS.find(c) != std::string_view::npos && d == '-') prepared[i] = '~';
    if (c == '(' && d == '-') {
      prepared.insert(i, "0");
      ++i;
    }
  }
  return prepared;
}

bool is_numeric_text(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char character = text[i];
    if (is_digit(character) || character == '~') {
      ++i;
    } else if (character == 'E') {
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

double apply_operator(double total, std::string operand, char operator_character) {
  if (!operand.empty() && operand.front() == '~') operand.front() = '-';
  const double value = NumberText::parse(operand);
  switch (operator_character) {
    case '+':
      return console::real_add(total, value);
    case '-':
      return console::real_subtract(total, value);
    case '*':
      return console::real_multiply(total, value);
    case '/':
      return console::real_divide(total, value);
    case '^':
      return console::real_power(total, value);
    case '%': {
      // The remainder takes the sign of the divisor: 0-7%3 is 2.
      const double quotient = console::real_floor(console::real_divide(total, value));
      return console::real_subtract(total, console::real_multiply(value, quotient));
    }
    default:
      eval_error = true;
      return 0;
  }
}

double evaluate_expression(std::string expression) {
  expression = prepare_expression(expression);
  if (expression.find('(') == std::string::npos) return evaluate_flat(expression);

  // Innermost groups first. The search position is kept from one group to the next.
  std::size_t position = 1;
  while (expression.find('(') != std::string::npos) {
    for (;;) {
      const std::size_t p1 = find_from(expression, '(', position);
      const std::size_t p2 = find_from(expression, '(', p1 + 1);
      const std::size_t p3 = find_from(expression, ')', p1 + 1);
      if (p2 != 0 && p2 < p3) {
        position = p2;
        continue;
      }
      position = p1;
      break;
    }
    const std::size_t close = find_from(expression, ')', position);
    if (close == 0) {
      eval_error = true;  // a "(" without its ")"
      return 0;
    }
    // The characters strictly between the group's "(" (or the start, at position 0) and its ")".
    const std::size_t inner_start = position;
    const double value = evaluate_expression(expression.substr(inner_start, close - 1 - inner_start));
    const std::string before = position == 0 ? std::string{} : expression.substr(0, position - 1);
    expression = before + NumberText::to_text(value) + expression.substr(close);
  }
  if (is_numeric_text(expression)) return NumberText::parse(expression);
  return evaluate_expression(expression);
}

FormulaOutcome evaluate_formula(const std::string& working_text) {
  const std::string body = working_text.empty() ? std::string{} : working_text.substr(1);
  // A flag left set by a failure outside any formula does not fail this one.
  eval_error = false;
  bool failed = false;

  const int slots = tokenize_formula(body);
  if (slots == 0) {
    failed = true;
  } else {
    evaluating_formula = true;
    try {
      std::string expression;
      for (int slot = 1; slot <= slots && !failed; ++slot) {
        const std::string& token = formula_tokens[static_cast<std::size_t>(slot)];
        if (!token.empty() && token.front() == '#') {
          const Reference reference = read_reference(token);
          if (!inside_grid(reference.column, reference.row)) {
            failed = true;
          } else {
            expression += NumberText::to_text(cell_value[reference.column][reference.row]);
          }
        } else {
          expression += token;
        }
      }
      if (!failed) {
        const double result = evaluate_expression(expression);
        if (!(result >= -SINGLE_LIMIT && result <= SINGLE_LIMIT))
          console::RunError::raise(console::run_error::OVERFLOW);
        formula_result = console::to_single(result);
      }
    } catch (const console::RunError& error) {
      // The formula route: formula_result 0 and eval_error set, then the test below.
      error_handler(error);
    }
    evaluating_formula = false;
  }

  FormulaOutcome outcome;
  if (failed || eval_error) {
    eval_error = false;
    outcome = {"ERROR", false, 0};
  } else {
    outcome.display_text = NumberText::to_text(formula_result);
    outcome.value = console::to_single(NumberText::parse(outcome.display_text));
    outcome.is_number = true;
  }
  formula_tokens.fill(std::string{});
  return outcome;
}

}  // namespace celora

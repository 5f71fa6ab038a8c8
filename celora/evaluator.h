// The formula evaluator: a formula body ("@" first) is cut into tokens, each cell reference is replaced
// by the number text of that cell's stored value, and the text is evaluated in double precision,
// innermost parentheses first and otherwise strictly from left to right; the result is narrowed to a
// single-precision value. Every failure shows "ERROR" and stores 0.
#pragma once

#include <string>

#include "celora/state.h"

namespace celora {

// What a formula cell shows and stores.
struct FormulaOutcome {
  std::string display_text;
  bool is_number = false;
  CellValue value = 0;
};

// Evaluates the working text of a formula cell (header "@" first).
FormulaOutcome evaluate_formula(const std::string& working_text);

// Fills formula_tokens from slot 1 and gives the number of slots used; 0 when the body holds more split
// characters than the slots allow (the formula fails), before any slot is written.
int tokenize_formula(const std::string& body);

// The value of an expression text: groups innermost first, then the flat left-to-right evaluation.
double evaluate_expression(std::string expression);

// The pre-pass: blanks removed, a "-" that signs an operand after an operator becomes "~", and "(-"
// becomes "(0-".
std::string prepare_expression(const std::string& expression);

// One step of the flat evaluation: total <operator> operand; an unknown operator (or none) gives 0 and
// sets eval_error.
double apply_operator(double total, std::string operand, char operator_character);

// True when every character is a digit or "~", each "E" passing over the three characters after it.
bool is_numeric_text(const std::string& text);

}  // namespace celora

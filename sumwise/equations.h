// Equations: the EQUATION command, the normaliser of typed equations and the strictly left-to-right
// evaluator with its stack of levels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sumwise/state.h"

namespace sumwise {

// --- The evaluator's state --------------------------------------------------------------------------
// Global, as the program keeps it: a level holds its contents from earlier evaluations until an
// evaluation sets it again. evaluate_formula sets level 1 up; MODIFY sets it up with a cell's value.

struct EvalLevel {
  CellValue accumulator = 0;          // stored in single precision after every operation
  std::int16_t pending_operator = 0;  // 1 to 6 for "+-*/^%"; 0 when none was ever set
};

extern std::array<EvalLevel, MAX_EVAL_LEVEL + 1> eval_stack;  // levels 0 to MAX_EVAL_LEVEL
extern std::int16_t eval_level;
extern CellValue eval_operand;  // the reference or number just read, or the level just closed
extern bool eval_succeeded;     // cleared by a character the language does not know

// The operator code of "+": the pending operator of a freshly opened level.
inline constexpr std::int16_t PLUS_OPERATOR = 1;

// Level 1 ready for a new evaluation: operand 0, pending "+", the given starting accumulator.
void start_evaluation(CellValue starting_value);

// --- Routines ---------------------------------------------------------------------------------------

void enter_formula();
// The stored form of a typed equation (A05+B12 for a5+b12).
std::string normalise_equation(const std::string& typed);
// Evaluates the cell's equation (nothing for blank and label cells and plain values), stores, draws and
// marks the cell.
void evaluate_cell(int row, int column);
void evaluate_formula(int row, int column);
// Handles the character at `position` (1-based) of `text`: a reference or a number reads on and moves
// the position to its last character; an operator, a bracket or a blank changes the stack; any other
// character clears eval_succeeded. A bracket beyond the stack's levels fails the same way.
void evaluate_character(const std::string& text, int& position);

// The value of the equation text as evaluate_formula computes it, without storing or drawing anything:
// level 1 starts with the given accumulator (0 for an equation, a cell's value for MODIFY); the result
// is level 1's accumulator, or ERROR_VALUE for a text the language refuses. Raises the RunErrors of the
// arithmetic (6, 5, 11) as evaluate_formula does. Reads nothing outside the matrix.
CellValue evaluate_text(const std::string& text, CellValue starting_value);

}  // namespace sumwise

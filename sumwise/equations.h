// Equations: the EQUATION command, the normaliser of typed equations and the left-to-right evaluator.
#pragma once

#include <string>

namespace sumwise {

void enter_formula();
// The stored form of a typed equation (A05+B12 for a5+b12).
std::string normalise_equation(const std::string& typed);
// Evaluates the cell's equation (nothing for blank and label cells and plain values), stores, draws and
// marks the cell.
void evaluate_cell(int row, int column);
void evaluate_formula(int row, int column);

}  // namespace sumwise

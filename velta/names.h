// The Name menu and its commands over the name table. The list fills slots 1 upward without gaps (the
// first empty name ends it) in the order of its insertion rule, which is not sorted: a new name goes
// directly after the first name of the list that sorts below it, else to the front.
#pragma once

#include <cstdint>
#include <string>

namespace velta {

void name_menu();
void create_name_command();
void delete_name_command();
void modify_name_command();
// The name stands for the cell from now on: a name found before any smaller one takes the new cell;
// otherwise a new entry goes in after the first smaller name (or at the front).
void define_name(const std::string& name, std::int16_t column, std::int16_t row);
// Slots slot to MAX_NAMES - 1 move one down (the last slot's entry is lost), then the slot takes the
// name. A slot past MAX_NAMES stores nothing.
void insert_name_at(int slot, const std::string& name, std::int16_t column, std::int16_t row);
// Slots slot + 1 to MAX_NAMES move one up; the last slot becomes empty (no name, column 0, row 0).
void remove_name_at(int slot);

}  // namespace velta

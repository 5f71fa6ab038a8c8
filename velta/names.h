// The Name menu and its commands over the name table.
#pragma once

#include <cstdint>
#include <string>

namespace velta {

void name_menu();
void create_name_command();
void delete_name_command();
void modify_name_command();
// The name stands for the cell from now on (the unsorted insertion rule of the name list).
void define_name(const std::string& name, std::int16_t column, std::int16_t row);
void insert_name_at(int slot, const std::string& name, std::int16_t column, std::int16_t row);
void remove_name_at(int slot);

}  // namespace velta

// COMPUTE: one pass over every equation of the sheet, by row or by column; End stops it.
#pragma once

namespace sumwise {

void recalculate();

}  // namespace sumwise

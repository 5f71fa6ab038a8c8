// The F9 recalculation: every formula once, in table order.
#pragma once

namespace velta {

void recalculate();

}  // namespace velta

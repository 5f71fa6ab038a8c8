// Celora's command keys and the commands they run.
#include "commands.h"

namespace celora {

bool dispatch_key(int scan_code) {
  (void)scan_code;
  return false;
}

}  // namespace celora

// REPLICATE, ZAP, INSERT and DELETE, and the shifting of references that they share.
#pragma once

namespace sumwise {

void replicate_command();
void zap_command();
void delete_command();
void insert_command();

}  // namespace sumwise

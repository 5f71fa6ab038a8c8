// The keyboard that hands a key over at a chosen poll, on the layer's test backend.
#include "console/testing/key_at_work_poll.h"

#include "console/internal/run_state.h"
#include "console/internal/test_backend.h"

namespace console::testing {

// Queues batches of keys on a test backend, then begins a run that lasts until the object goes;
// the queue is filled before the run starts.
class KeyAtWorkPoll::Keys {
 public:
  TestBackend backend;
};

KeyAtWorkPoll::KeyAtWorkPoll(Flavour flavour, const std::string& folder, int key_poll, const KeyCode& key,
                             const std::vector<KeyCode>& typed_first)
    : keys_(std::make_unique<Keys>()) {
  for (const KeyCode& typed : typed_first) keys_->backend.batches.push_back({press(typed)});
  // With key_poll 3 two empty batches go in, so the third poll finds the key.
  for (int poll = 1; poll < key_poll; ++poll) keys_->backend.batches.push_back({});
  keys_->backend.batches.push_back({press(key)});
  detail::RunSetup setup;
  setup.flavour = flavour;
  setup.backend = &keys_->backend;
  setup.directory = folder;
  setup.own_environment = true;
  detail::begin_run(setup);
}

KeyAtWorkPoll::~KeyAtWorkPoll() {
  detail::end_run();
}

bool KeyAtWorkPoll::key_taken() const {
  // The key is the last batch queued, so an empty queue means it was taken.
  return keys_->backend.batches.empty();
}

}  // namespace console::testing

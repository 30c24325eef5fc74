#include "Pulse.h"

#include <chrono>

namespace {

// Well inside the test mode's promise of ending within 100 ms of --max-ms,
// and frequent enough for a window to answer its close box at once.
constexpr auto kBeat = std::chrono::milliseconds(10);

}  // namespace

std::atomic<bool> Pulse::s_beat{false};

Pulse::Pulse()
    : m_thread([this] {
          while (!m_stop.load()) {
              std::this_thread::sleep_for(kBeat);
              s_beat.store(true, std::memory_order_relaxed);
          }
      }) {}

Pulse::~Pulse() {
    m_stop.store(true);
    m_thread.join();
}

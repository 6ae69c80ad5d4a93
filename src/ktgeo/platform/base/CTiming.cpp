/*
 * Scope timers read the steady clock at both ends and report the difference to one process-wide
 * observer pointer. A timer keeps the observer it found at construction, so that observer must
 * outlive the timer even if another is installed meanwhile.
 */
#include <ktgeo/platform/base/CTiming.h>

#include <chrono>

namespace {

CTimingObserver* g_timingObserver = nullptr;

long long NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

CTimingObserver::~CTimingObserver() = default;

// The start time tests m_observer, which is declared earlier in the class and so is initialised
// first; keep that member order.
CTiming::CTiming(CTimingLabel name, bool enabled, CTimingLabel group, bool reportNow)
    : m_name(name),
      m_group(group),
      m_observer(enabled ? g_timingObserver : nullptr),
      m_startNanoseconds(m_observer ? NowNanoseconds() : 0),
      m_reportNow(reportNow) {}

CTiming::~CTiming() {
  if (!m_observer) return;
  const double seconds = static_cast<double>(NowNanoseconds() - m_startNanoseconds) * 1e-9;
  m_observer->OnTiming(m_name, m_group, seconds, m_reportNow);
}

CTimingObserver* CTiming::GetObserver() {
  return g_timingObserver;
}

CTimingObserver* CTiming::SetObserver(CTimingObserver* observer) {
  CTimingObserver* previous = g_timingObserver;
  g_timingObserver = observer;
  return previous;
}

CTimingObserverScope::CTimingObserverScope(CTimingObserver* observer)
    : m_previous(CTiming::SetObserver(observer)) {}

// Nested scopes must end in reverse order of construction, since each puts back the pointer it
// replaced.
CTimingObserverScope::~CTimingObserverScope() {
  CTiming::SetObserver(m_previous);
}

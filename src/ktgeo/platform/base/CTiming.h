#pragma once

#include <concepts>

#include <ktgeo/platform/Export.h>

/// A timer's name or group: a narrow (UTF-8) or a wide text that outlives the timer. Anything that
/// converts to `const char*` or `const wchar_t*` (a literal, a `CString`) can be passed.
class CTimingLabel {
 public:
  template <class S>
  requires std::convertible_to<const S&, const char*> CTimingLabel(const S& text)
      : m_narrow(static_cast<const char*>(text)) {}

  template <class S>
  requires(std::convertible_to<const S&, const wchar_t*> && !std::convertible_to<const S&, const char*>)
      CTimingLabel(const S& text)
      : m_wide(static_cast<const wchar_t*>(text)) {}

  /// The narrow text, or null when the label is wide.
  const char* Narrow() const { return m_narrow; }
  /// The wide text, or null when the label is narrow.
  const wchar_t* Wide() const { return m_wide; }

 private:
  const char* m_narrow = nullptr;
  const wchar_t* m_wide = nullptr;
};

/// Receives the measurements of the scope timers.
class KTGEO_API CTimingObserver {
 public:
  virtual ~CTimingObserver();
  /// A timer named `name` in `group` closed after `seconds`; `reportNow` is the timer's second flag.
  virtual void OnTiming(const CTimingLabel& name, const CTimingLabel& group, double seconds,
                        bool reportNow) = 0;
};

/// Scope timer: measures the time from its construction to its destruction and hands it to the installed
/// timing observer. Without an observer, or when `enabled` is false, it does not read the clock at all, so
/// an idle timer costs next to nothing. Timers only measure; they change no result.
class KTGEO_API CTiming {
 public:
  /// `name` and `group` must outlive the timer. `reportNow` is passed on to the observer, which may show
  /// the measurement at once instead of collecting it.
  CTiming(CTimingLabel name, bool enabled, CTimingLabel group, bool reportNow);
  ~CTiming();
  CTiming(const CTiming&) = delete;
  CTiming& operator=(const CTiming&) = delete;

  /// The installed observer, or null.
  static CTimingObserver* GetObserver();
  /// Installs `observer` (null removes it) and returns the one before; not owned. Prefer
  /// `CTimingObserverScope`.
  static CTimingObserver* SetObserver(CTimingObserver* observer);

 private:
  CTimingLabel m_name;
  CTimingLabel m_group;
  CTimingObserver* m_observer;  // captured at construction, so that the start and end go to one observer
  long long m_startNanoseconds;
  bool m_reportNow;
};

/// Installs a timing observer for the lifetime of the scope and then restores the one before.
class KTGEO_API CTimingObserverScope {
 public:
  explicit CTimingObserverScope(CTimingObserver* observer);
  ~CTimingObserverScope();
  CTimingObserverScope(const CTimingObserverScope&) = delete;
  CTimingObserverScope& operator=(const CTimingObserverScope&) = delete;

 private:
  CTimingObserver* m_previous;
};

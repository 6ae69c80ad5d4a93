#pragma once

#include <compare>
#include <cstdint>

#include <ktgeo/platform/Export.h>

/// A point in time, held as seconds since 1970-01-01 00:00:00 UTC and read in local time.
class KTGEO_API CTime {
 public:
  CTime() noexcept = default;
  explicit CTime(std::int64_t seconds) noexcept : m_seconds(seconds) {}
  /// The local time of the given fields; `daylightSaving` is 1 for summer time, 0 for standard time and
  /// -1 to let the C runtime decide. A year below 1900, a month outside 1-12, a day outside 1-31, an hour
  /// outside 0-23 or a minute or second outside 0-59 raises `COleException` with E_FAIL; a date that the C
  /// runtime cannot convert raises it with E_INVALIDARG. A day beyond the month's end rolls over
  /// (30 February becomes 1 or 2 March).
  CTime(int year, int month, int day, int hour, int minute, int second, int daylightSaving = -1);

  static CTime GetCurrentTime() noexcept;

  /// Seconds since 1970-01-01 00:00:00 UTC.
  std::int64_t GetTime() const noexcept { return m_seconds; }
  /// Fields of the local time.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  /// 1 for Sunday to 7 for Saturday.
  int GetDayOfWeek() const;

  friend bool operator==(const CTime&, const CTime&) noexcept = default;
  friend std::strong_ordering operator<=>(const CTime&, const CTime&) noexcept = default;

 private:
  std::int64_t m_seconds = 0;
};

/// The same class under the name of the template library that supplies it on the host.
namespace ATL {
using CTime = ::CTime;
}  // namespace ATL

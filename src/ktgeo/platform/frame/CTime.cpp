#include <ktgeo/platform/frame/CTime.h>

#include <cerrno>
#include <ctime>

#include <ktgeo/platform/frame/AfxExceptions.h>

namespace {

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

std::tm LocalFields(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm fields{};
  if (localtime_r(&time, &fields) == nullptr) AfxThrowOleException(E_INVALIDARG);
  return fields;
}

}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int daylightSaving) {
  if (year < 1900 || !InRange(month, 1, 12) || !InRange(day, 1, 31) || !InRange(hour, 0, 23) ||
      !InRange(minute, 0, 59) || !InRange(second, 0, 59)) {
    AfxThrowOleException(E_FAIL);
  }
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = daylightSaving;
  // -1 is also the valid answer for one second before 1970, so the C runtime's error flag decides.
  errno = 0;
  const std::time_t converted = std::mktime(&fields);
  if (converted == static_cast<std::time_t>(-1) && errno != 0) AfxThrowOleException(E_INVALIDARG);
  m_seconds = static_cast<std::int64_t>(converted);
}

CTime CTime::GetCurrentTime() noexcept {
  return CTime(static_cast<std::int64_t>(std::time(nullptr)));
}

int CTime::GetYear() const {
  return LocalFields(m_seconds).tm_year + 1900;
}
int CTime::GetMonth() const {
  return LocalFields(m_seconds).tm_mon + 1;
}
int CTime::GetDay() const {
  return LocalFields(m_seconds).tm_mday;
}
int CTime::GetHour() const {
  return LocalFields(m_seconds).tm_hour;
}
int CTime::GetMinute() const {
  return LocalFields(m_seconds).tm_min;
}
int CTime::GetSecond() const {
  return LocalFields(m_seconds).tm_sec;
}
int CTime::GetDayOfWeek() const {
  return LocalFields(m_seconds).tm_wday + 1;
}

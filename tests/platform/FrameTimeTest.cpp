#include <gtest/gtest.h>

#include <ktgeo/platform/frame/AfxExceptions.h>
#include <ktgeo/platform/frame/CTime.h>

namespace {

struct Fields {
  int year, month, day, hour, minute, second;
};

void ExpectFields(const CTime& time, const Fields& fields) {
  EXPECT_EQ(time.GetYear(), fields.year);
  EXPECT_EQ(time.GetMonth(), fields.month);
  EXPECT_EQ(time.GetDay(), fields.day);
  EXPECT_EQ(time.GetHour(), fields.hour);
  EXPECT_EQ(time.GetMinute(), fields.minute);
  EXPECT_EQ(time.GetSecond(), fields.second);
}

TEST(FrameTime, FieldsComeBackInLocalTime) {
  const Fields dates[] = {{2024, 1, 1, 0, 0, 0},
                          {1999, 12, 31, 23, 59, 59},
                          {1900, 1, 1, 12, 0, 0},
                          {2038, 1, 19, 3, 14, 8},
                          {2100, 7, 4, 8, 30, 15}};
  for (const Fields& f : dates) {
    SCOPED_TRACE(testing::Message() << f.year << "-" << f.month << "-" << f.day);
    ExpectFields(CTime(f.year, f.month, f.day, f.hour, f.minute, f.second), f);
  }
  // 1 January 2024 was a Monday; two midnights of one winter month lie a whole number of days apart.
  EXPECT_EQ(CTime(2024, 1, 1, 0, 0, 0).GetDayOfWeek(), 2);
  const CTime first(2024, 1, 10, 0, 0, 0);
  const CTime later(2024, 1, 17, 0, 0, 0);
  EXPECT_EQ(later.GetTime() - first.GetTime(), 7 * 86400);
  EXPECT_LT(first, later);
  EXPECT_EQ(first, CTime(first.GetTime()));
}

TEST(FrameTime, DayBeyondTheMonthRollsOver) {
  ExpectFields(CTime(2024, 2, 30, 0, 0, 0), {2024, 3, 1, 0, 0, 0});
  ExpectFields(CTime(2023, 2, 30, 0, 0, 0), {2023, 3, 2, 0, 0, 0});
  ExpectFields(CTime(2023, 4, 31, 0, 0, 0), {2023, 5, 1, 0, 0, 0});
}

TEST(FrameTime, InvalidFieldsRaiseTheOleFailure) {
  const Fields invalid[] = {{1899, 12, 31, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 13, 1, 0, 0, 0},
                            {2024, 1, 0, 0, 0, 0},   {2024, 1, 32, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
                            {2024, 1, 1, -1, 0, 0},  {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}};
  for (const Fields& f : invalid) {
    SCOPED_TRACE(testing::Message() << f.year << " " << f.month << " " << f.day << " " << f.hour << " "
                                    << f.minute << " " << f.second);
    try {
      CTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
      ADD_FAILURE() << "no exception";
    } catch (const COleException& error) {
      EXPECT_EQ(error.m_sc, E_FAIL);
    }
  }
}

TEST(FrameTime, CurrentTimeIsNow) {
  const CTime before = CTime::GetCurrentTime();
  const CTime after = CTime::GetCurrentTime();
  EXPECT_LE(before, after);
  EXPECT_GE(before.GetYear(), 2024);
}

}  // namespace

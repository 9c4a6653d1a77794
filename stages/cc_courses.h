// The sixteen race courses CCMap01..CCMap16. Every question a course answers comes from
// its data in cc_course_data.h, read by the one set of queries of CCCourseMap; the CPU
// steering likewise comes from its rules in cc_course_steering_data.h.
#pragma once

#include <memory>

#include "stages/cc_course_data.h"
#include "core/map_abstract.h"

class CCCourseMap : public CCMapAbstract {
 public:
  // The course's data; the map keeps no other state than the base fields.
  const course::Course& Data() const { return data_; }

  std::string BackgroundFile() const override;
  double PastBackEdge(int16_t x, int16_t y, int16_t z, double d) const override;
  double PastFrontEdge(int16_t x, int16_t y, int16_t z, double d) const override;
  double PastLeftWall(int16_t x, int16_t y, int16_t z, double d) const override;
  double PastRightWall(int16_t x, int16_t y, int16_t z, double d) const override;
  double FloorGap(int16_t x, int16_t y, int16_t z, double d) const override;
  bool InPit(int16_t x, int16_t y, int16_t z) const override;
  bool OutOfArea(int16_t x, int16_t y, int16_t z) const override;
  int16_t ZoneCode(int16_t x, int16_t y, int16_t z) const override;
  void ItemSpawnPoints(int16_t x[2], int16_t y[2], int16_t z[2]) const override;
  void PlaceAtStart(const int16_t laneOrder[4], Actor actors[4]) override;
  bool AtGoal(int16_t x, int16_t y, int16_t z) const override;
  // Steers actors[player] by the course's rules; items and unused are not read.
  void SteerCpu(int16_t player, int16_t* unused, Item items[8], Actor actors[4],
                int16_t difficulty) const override;

 protected:
  explicit CCCourseMap(int number) : data_(*course::CourseData(number)) {}

 private:
  const course::Course& data_;
};

class CCMap01 final : public CCCourseMap {
 public:
  CCMap01() : CCCourseMap(1) {}
};

class CCMap02 final : public CCCourseMap {
 public:
  CCMap02() : CCCourseMap(2) {}
};

class CCMap03 final : public CCCourseMap {
 public:
  CCMap03() : CCCourseMap(3) {}
};

class CCMap04 final : public CCCourseMap {
 public:
  CCMap04() : CCCourseMap(4) {}
};

class CCMap05 final : public CCCourseMap {
 public:
  CCMap05() : CCCourseMap(5) {}
};

class CCMap06 final : public CCCourseMap {
 public:
  CCMap06() : CCCourseMap(6) {}
};

class CCMap07 final : public CCCourseMap {
 public:
  CCMap07() : CCCourseMap(7) {}
};

class CCMap08 final : public CCCourseMap {
 public:
  CCMap08() : CCCourseMap(8) {}
};

class CCMap09 final : public CCCourseMap {
 public:
  CCMap09() : CCCourseMap(9) {}
};

class CCMap10 final : public CCCourseMap {
 public:
  CCMap10() : CCCourseMap(10) {}
};

class CCMap11 final : public CCCourseMap {
 public:
  CCMap11() : CCCourseMap(11) {}
};

class CCMap12 final : public CCCourseMap {
 public:
  CCMap12() : CCCourseMap(12) {}
};

class CCMap13 final : public CCCourseMap {
 public:
  CCMap13() : CCCourseMap(13) {}
};

class CCMap14 final : public CCCourseMap {
 public:
  CCMap14() : CCCourseMap(14) {}
};

class CCMap15 final : public CCCourseMap {
 public:
  CCMap15() : CCCourseMap(15) {}
};

class CCMap16 final : public CCCourseMap {
 public:
  CCMap16() : CCCourseMap(16) {}
};

// Course 1..16 as the race makes it, with its width and kind set; nullptr for any other
// number.
std::unique_ptr<CCMapAbstract> MakeCourse(int number);

// The CPU steering of each course.
#include "stages/cc_courses.h"

// The race CPU steers this course later.
void CCMap01::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap02::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap03::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap04::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap05::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap06::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap07::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap08::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap09::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap10::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap11::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap12::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap13::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap14::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap15::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

// The race CPU steers this course later.
void CCMap16::SteerCpu(int16_t, int16_t*, Item[8], Actor[4], int16_t) const {}

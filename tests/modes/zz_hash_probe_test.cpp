/*
 * Plays six seeded four-player matches without a window and writes a running hash of their state
 * to the file named by PROBE_OUT, so two builds can be compared line by line. Each match gets its
 * own lineup, limit and difficulty from its index, and its seed is set before the match starts.
 * The test skips when the variable is unset.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include "core/match_setup.h"
#include "modes/kk/event_kk.h"
#include "shell/scenes.h"
#include "support/headless_fixture.h"
namespace {
class ZZProbe : public HeadlessTest {};
// XORs in each byte and then multiplies, so the order of the bytes matters as well as their
// values.
uint64_t Mix(uint64_t h, const void* p, size_t n) { const unsigned char* c=(const unsigned char*)p; for(size_t i=0;i<n;++i){h^=c[i];h*=1099511628211ull;} return h; }
TEST_F(ZZProbe, Hashes) {
  const char* out = std::getenv("PROBE_OUT"); if (!out) GTEST_SKIP();
  FILE* fp = std::fopen(out, "w");
  for (int m = 0; m < 6; ++m) {
    SceneContext context;
    for (int p = 0; p < 4; ++p) { context.series.team[p] = p; for (int s = 0; s < 6; ++s) { context.series.lineup[p][s] = (11*p + 7*s + 13*m) % 59; context.series.gauge[p][s] = 150; } context.settings.playerKind[p] = 2; }
    context.series.matchNumber = 1; context.series.matchCount = 1; context.settings.timeLimitKK = m % 3; context.settings.difficulty = m % 4;
    context.settings.tagPairing = m % 2 ? 0 : 13;
    headless::SetRandomSeed(kTestSeed + m); RestartPlatform();
    EventKK match; StartMatch(match, context.settings, context.series, kModeFighting);
    uint64_t h = 1469598103934665603ull;
    for (long f = 0; f < 60L*60*4 && match.finished == 0; ++f) {
      match.frameCount += 1; match.Tick();
      for (const Actor& a : match.actors) { h = Mix(h,&a.x,2); h=Mix(h,&a.y,2); h=Mix(h,&a.z,2); h=Mix(h,&a.actionState,2); h=Mix(h,&a.stateFrame,4); h=Mix(h,&a.vitality,2); h=Mix(h,&a.vx,8);}
      for (const Item& it : match.items) { h=Mix(h,&it.x,2); h=Mix(h,&it.state,2); }
      h = Mix(h, match.score, sizeof match.score);
      // The hash carries on from earlier frames, so the first differing line places a divergence
      // within the last 60 frames.
      if (f % 60 == 0) std::fprintf(fp, "%d %ld %016llx\n", m, f, (unsigned long long)h);
    }
    std::fprintf(fp, "%d end %016llx finished %d\n", m, (unsigned long long)h, match.finished);
  }
  std::fclose(fp);
}
}

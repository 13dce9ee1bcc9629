// Lines of the time-sync dumps beyond the catalogue's goldens.
#include <gtest/gtest.h>

#include <string>

#include "dump_lines.h"
#include "protocol/time_sync.h"

using zt::lineOf;

TEST(TimeDump, LineEndsWithABlank) {
    Zuno::ZunoSyncTime1FResp m;
    m.time = 0x13010F081E00ull;
    EXPECT_EQ(lineOf(m.toString(), "\"time\""), "    \"time\" : \"2019-01-15 08:30:00 (0x13010f081e00)\", \n");
}

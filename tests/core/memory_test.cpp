// The heap wrappers, and the fatal-error path when things go wrong twice.
#include "core/memory.h"

#include <cstdint>

#include "core/hooks.h"
#include "core/messages.h"
#include "support/program.h"

namespace {

using testing::ExitedWithCode;

TEST(Memory, BlocksAreAlignedAndCountedWithTheirOverhead) {
    const std::size_t before = Get_Mem_Stats().current;
    void* area = Mem_Alloc(5, 2, "test");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(area) % alignof(std::max_align_t), 0);
    EXPECT_EQ(Get_Mem_Stats().current, before + 18);
    Mem_Free(area);
    EXPECT_EQ(Get_Mem_Stats().current, before);
    EXPECT_GE(Get_Mem_Stats().peak, before + 18);
    EXPECT_LE(Get_Mem_Stats().smallest, 18);
}

TEST(MemoryDeathTest, MisuseAndImpossibleSizesAreFatal) {
    EXPECT_EXIT(Mem_Free(Mem_Alloc(0, 8, "test")), ExitedWithCode(1), "zero size block .File: .*memory_test");
    EXPECT_EXIT(Mem_Free(nullptr), ExitedWithCode(1), "Attempt to free NULL pointer");
    // The product wraps round to 16.
    EXPECT_EXIT(Mem_Free(Mem_Alloc(SIZE_MAX / 16 + 2, 16, "giants")), ExitedWithCode(1),
                "Out of memory.  Cannot allocate [0-9]+ bytes for giants.");
    // Sizes past 32 bits are reported whole, not as what is left of them after wrapping.
    EXPECT_EXIT(Mem_Free(Mem_Alloc(std::size_t{1} << 28, 1 << 12, "tiles")), ExitedWithCode(1),
                "Out of memory.  Cannot allocate 1099511627776 bytes for tiles.");
}

TEST(MemoryDeathTest, AnErrorDuringShutdownIsReportedOnce) {
    const auto end_badly = [] {
        hooks.shut_down = [] { Fatal_Error("second"); };
        Fatal_Error("first");
    };
    EXPECT_EXIT(end_badly(), ExitedWithCode(1), "first\nsecond$");
}

}  // namespace

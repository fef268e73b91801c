// The A/B group: asked from the host once, "A" without a host, and switchable.
#include "game/host/ab_test.h"

#include <gtest/gtest.h>

#include "game/host/recording_host.h"
#include "tests/game/data/records_fixture.h"

namespace {

using game::ABTest;
using game::ABType;
namespace M = game::HostMethod;

// The destructor detaches the host while it still exists, so Platform is not left pointing at a
// destroyed member.
class ABTestTest : public test::RecordsTest {
  protected:
    ~ABTestTest() override { game::Platform::SetActivity(nullptr); }
    game::RecordingHost host;
};

TEST_F(ABTestTest, TheHostsGroupIsAskedOnceAndSwitchesToTheOther) {
    struct Case {
        std::int32_t answer;
        ABType type;
        const char* postfix;
        const char* other;
    };
    for (const Case& c : {Case{0, ABType::A, "A", "B"}, Case{1, ABType::B, "B", "A"}}) {
        SCOPED_TRACE(c.answer);
        // Without this reset the second round would keep the first round's group and never ask the
        // host.
        ABTest::ResetStatics();
        host.Clear();
        host.Answer(M::GetCurrentABType, c.answer);
        game::Platform::SetActivity(&host);
        EXPECT_FALSE(ABTest::hasInit);
        // This first read is what asks the host. The explicit Init further down finds the group
        // known and adds no second call.
        EXPECT_EQ(ABTest::CurABTestPrefix(), c.postfix);
        EXPECT_EQ(ABTest::CurABType(), c.type);
        ABTest::Init();
        EXPECT_EQ(host.Count(M::GetCurrentABType), 1u);

        ABTest::ChangeABType();
        EXPECT_EQ(ABTest::CurABTestPrefix(), c.other);
        ABTest::ChangeABType();
        EXPECT_EQ(ABTest::CurABType(), c.type);
        EXPECT_EQ(ABTest::CurABTestPrefix(), c.postfix);
        // Switching happens on this side alone: two switches lead back to the start, with no new
        // question to the host and nothing written to the store.
        EXPECT_EQ(host.Count(M::GetCurrentABType), 1u);
    }
    EXPECT_FALSE(Store().HasKey(ABTest::kABTestCurrentTypeKey));
}

TEST_F(ABTestTest, WithoutAHostTheGroupIsA) {
    EXPECT_EQ(ABTest::CurABType(), ABType::A);
    EXPECT_EQ(ABTest::CurABTestPrefix(), "A");
    // The fallback counts as initialised too.
    EXPECT_TRUE(ABTest::hasInit);
}

}  // namespace

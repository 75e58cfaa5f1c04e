/*
 * Checks two ways of handing out one shared service: a component found on or added to an engine
 * object, and a plain object built on first use. The component tests clear each probe's statics in
 * the fixture, then compare the addresses, host objects and Awake counts that calls to _instance()
 * leave behind. The plain-object test runs without the engine fixture and lets eight threads race
 * for the first call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "services/SingletonMono.h"
#include "services/SingletonNOMo.h"

namespace lk {
namespace {

struct ClockProbe : SingletonMono<ClockProbe> {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};
struct PoolsProbe : SingletonMono<PoolsProbe> {};

class SingletonMonoTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ClockProbe::ResetStatics();
        PoolsProbe::ResetStatics();
        // The counter is static and outlives a test, so without this the exact counts below would
        // depend on which tests ran before.
        ClockProbe::awakes = 0;
    }
    static int HostCount() {
        int hosts = 0;
        // Each comparison adds 1 or 0, so the sum is the number of loaded objects with that name.
        for (GameObject* object : detail::LoadedObjects())
            hosts += object->name == "MonoSingleton";
        return hosts;
    }
};

TEST_F(SingletonMonoTest, FindsAnExistingComponentEvenOnAnInactiveObject) {
    GameObject& holder = GameObject::Create("DayClock");
    holder.SetActive(false);
    ClockProbe& existing = holder.AddComponent<ClockProbe>();

    EXPECT_EQ(&ClockProbe::_instance(), &existing);
    EXPECT_EQ(&ClockProbe::_instance(), &existing);
    EXPECT_EQ(HostCount(), 0);
    EXPECT_EQ(ClockProbe::awakes, 0);  // nothing was made, and the inactive one has not woken
}

TEST_F(SingletonMonoTest, ServicesWithoutAComponentShareOneMadeHostObject) {
    ClockProbe& clock = ClockProbe::_instance();
    PoolsProbe& pools = PoolsProbe::_instance();

    EXPECT_EQ(clock.gameObject().name, "MonoSingleton");
    EXPECT_EQ(&pools.gameObject(), &clock.gameObject());
    EXPECT_EQ(HostCount(), 1);
    EXPECT_EQ(ClockProbe::awakes, 1);  // its creation step ran during the adding
    EXPECT_EQ(&ClockProbe::_instance(), &clock);
    EXPECT_EQ(ClockProbe::awakes, 1);

    // Once destroyed (a scene that did not keep it), the next use makes a new one.
    DestroyImmediate(clock.gameObject());
    ClockProbe::_instance();
    EXPECT_EQ(ClockProbe::awakes, 2);
    // A count of 1 here means the destroyed host was replaced, not joined by a second one.
    EXPECT_EQ(HostCount(), 1);
}

struct QuotaBook : SingletonNOMo<QuotaBook> {
    // Atomic because the constructor and Init may run on any of the asking threads.
    static inline std::atomic<int> made{0};
    static inline std::atomic<int> inits{0};
    QuotaBook() { ++made; }
    void Init() override { ++inits; }
};

TEST(SingletonNOMoTest, MadeOnceAndInitOnceEvenWhenThreadsAskTogether) {
    QuotaBook::ResetStatics();
    QuotaBook::made = 0;
    QuotaBook::inits = 0;

    // Sized before the threads start, so each one writes its own element and nothing reallocates
    // under them.
    std::vector<QuotaBook*> seen(8, nullptr);
    std::vector<std::thread> askers;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        askers.emplace_back([&seen, i] { seen[i] = &QuotaBook::_instance(); });
    }
    // All threads must be joined before seen is read, and a thread destroyed unjoined would end
    // the program.
    for (std::thread& asker : askers)
        asker.join();

    for (QuotaBook* one : seen)
        EXPECT_EQ(one, seen.front());
    EXPECT_EQ(&QuotaBook::_instance(), seen.front());
    EXPECT_EQ(QuotaBook::made, 1);
    EXPECT_EQ(QuotaBook::inits, 1);
    QuotaBook::ResetStatics();
}

}  // namespace
}  // namespace lk

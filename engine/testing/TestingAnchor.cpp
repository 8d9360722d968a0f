/*
 * Gives the test harness a fixed name with static lifetime.
 */
namespace engine::testing {
const char* HarnessName() { return "engine-testing"; }
}

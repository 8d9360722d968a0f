/*
 * Gives the app's name as a string with static lifetime.
 */
namespace app {
const char* AppName() { return "mindlab"; }
}

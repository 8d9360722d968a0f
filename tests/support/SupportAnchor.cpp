/*
 * Returns a fixed string literal, which callers must not free.
 */
namespace support {
const char* SupportName() { return "test-support"; }
}

// The behaviour every preference store shares, run against the in-memory store, the SQLite store,
// and the SQLite store read back after it was closed and opened again.
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace engine;

namespace {

// Typed tests run against three small holders, which share one shape: a `store` pointer and a
// Reopen method. The tests reach both through the fixture: they write through Store(), call
// Reopen, then call Store() again and read. Only ReopenedSqliteStore swaps the object in Reopen,
// so a reference taken before that call dangles afterwards; this is why the tests fetch the store
// anew. The missing-key test writes nothing and skips the reopening.
struct MemoryStore {
    std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    void Reopen() {}
};

struct SqliteStore {
    // Must stay declared before `store`: members are built in order, so the path exists when the
    // store opens, and destroyed in reverse, so the store goes before its directory object.
    support::TempDir dir;
    std::unique_ptr<PreferenceStore> store = std::make_unique<SqlitePreferenceStore>(dir.Path());
    void Reopen() {}
};

// Hides the base's Reopen, which is not virtual; it takes effect because the fixture holds the
// concrete type. The inherited `dir` gives the second store the same path as the first.
struct ReopenedSqliteStore : SqliteStore {
    void Reopen() {
        // Destroys the old store first. With the assignment alone, the new store would be built
        // while the old one still had the path open.
        store.reset();
        store = std::make_unique<SqlitePreferenceStore>(dir.Path());
    }
};

template <typename Maker>
class PreferenceStoreContract : public ::testing::Test {
protected:
    PreferenceStore& Store() { return *maker.store; }
    void Reopen() { maker.Reopen(); }
    Maker maker;
};

using Stores = ::testing::Types<MemoryStore, SqliteStore, ReopenedSqliteStore>;
TYPED_TEST_SUITE(PreferenceStoreContract, Stores);

TYPED_TEST(PreferenceStoreContract, ValuesReadBackExactlyAsWritten) {
    // The length is needed: built from the literal alone, the string would end at the NUL and hold
    // just "a".
    const std::string withNul("a\0b", 3);
    const std::string large(1 << 20, 'x');
    PreferenceStore& store = this->Store();
    ASSERT_TRUE(store.SetString("empty", ""));
    store.SetString("nul", withNul);
    store.SetString("utf8", "Grüße 日本 🙂");
    store.SetString("large", large);
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("negativeZero", -0.0f);
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("infinity", std::numeric_limits<float>::infinity());
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("", "empty key");
    this->Reopen();

    PreferenceStore& reread = this->Store();
    EXPECT_TRUE(reread.HasKey("empty"));
    EXPECT_EQ(reread.GetString("empty", "default"), "");
    EXPECT_EQ(reread.GetString("nul"), withNul);
    EXPECT_EQ(reread.GetString("utf8"), "Grüße 日本 🙂");
    EXPECT_EQ(reread.GetString("large"), large);
    EXPECT_EQ(reread.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reread.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    // Exact equality on purpose: 0.1 has no exact binary form, so a value rounded on its way
    // through storage would show here.
    EXPECT_EQ(reread.GetFloat("tenth"), 0.1f);
    // Negative zero compares equal to zero, so only the sign bit can tell them apart. The default
    // of 1 has that bit clear, so a lost key fails too.
    EXPECT_TRUE(std::signbit(reread.GetFloat("negativeZero", 1.0f)));
    EXPECT_EQ(reread.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(reread.GetFloat("infinity"), std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(reread.GetFloat("nan")));
    EXPECT_EQ(reread.GetString(""), "empty key");
}

TYPED_TEST(PreferenceStoreContract, ReadingWithAnotherTypeGivesTheDefault) {
    PreferenceStore& store = this->Store();
    store.SetString("text", "12");
    store.SetInt("int", 3);
    store.SetFloat("float", 1.0f);
    this->Reopen();

    enum class ReadAs { Int, Float, String };
    struct Case {
        const char* key;
        ReadAs readAs;
    };
    // Pairs each stored type with the two others. The defaults differ from what a conversion would
    // give: "12" read as an integer must yield 7, not 12, and 3 read as a float must yield 2.5,
    // not 3.
    const Case cases[] = {{"text", ReadAs::Int}, {"text", ReadAs::Float}, {"int", ReadAs::String},
                          {"int", ReadAs::Float}, {"float", ReadAs::Int},  {"float", ReadAs::String}};
    PreferenceStore& reread = this->Store();
    for (const Case& mismatch : cases) {
        SCOPED_TRACE(std::string(mismatch.key) + " read as type " + std::to_string(static_cast<int>(mismatch.readAs)));
        switch (mismatch.readAs) {
            case ReadAs::Int: EXPECT_EQ(reread.GetInt(mismatch.key, 7), 7); break;
            case ReadAs::Float: EXPECT_EQ(reread.GetFloat(mismatch.key, 2.5f), 2.5f); break;
            case ReadAs::String: EXPECT_EQ(reread.GetString(mismatch.key, "fallback"), "fallback"); break;
        }
        // A read of the wrong type must leave the key in place.
        EXPECT_TRUE(reread.HasKey(mismatch.key));
    }
}

TYPED_TEST(PreferenceStoreContract, AMissingKeyReadsAsTheDefault) {
    PreferenceStore& store = this->Store();
    EXPECT_FALSE(store.HasKey("SplitTest"));
    EXPECT_EQ(store.GetString("SplitTest"), "");
    EXPECT_EQ(store.GetString("SplitTest", "-"), "-");
    EXPECT_EQ(store.GetInt("StartupComplete"), 0);
    EXPECT_EQ(store.GetFloat("MusicVolume", 0.8f), 0.8f);
}

TYPED_TEST(PreferenceStoreContract, WritingAKeyAgainReplacesItsValueAndType) {
    PreferenceStore& store = this->Store();
    store.SetString("GraphicsMode", "High");
    store.SetInt("GraphicsMode", 1);
    store.SetInt("Music", 1);
    store.SetInt("Music", 0);
    this->Reopen();
    EXPECT_EQ(this->Store().GetString("GraphicsMode", "none"), "none");
    EXPECT_EQ(this->Store().GetInt("GraphicsMode", -1), 1);
    // The default of -1 separates a stored 0 from a missing key.
    EXPECT_EQ(this->Store().GetInt("Music", -1), 0);
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
    PreferenceStore& store = this->Store();
    store.SetString("ClassCode", "ABC123");
    store.SetString("ClassDate", "2024/03/05 14:07");
    store.SetString("Player_ID", "sam");
    EXPECT_TRUE(store.DeleteKey("ClassCode"));
    EXPECT_TRUE(store.DeleteKey("ClassDate"));
    // Deleting a key that was not there also returns true, so the result does not tell whether the
    // key existed.
    EXPECT_TRUE(store.DeleteKey("NeverWritten"));
    this->Reopen();
    EXPECT_FALSE(this->Store().HasKey("ClassCode"));
    EXPECT_FALSE(this->Store().HasKey("ClassDate"));
    EXPECT_EQ(this->Store().GetString("Player_ID"), "sam");
}

TYPED_TEST(PreferenceStoreContract, DeleteAllClearsEveryKeyAndTheStoreStaysUsable) {
    PreferenceStore& store = this->Store();
    store.SetString("DeviceID", "d41f0c6a9e");
    store.SetInt("StartupComplete", 1);
    store.SetFloat("SoundVolume", 0.5f);
    EXPECT_TRUE(store.DeleteAll());
    // Written again after the clearing to prove the store still takes values; the clearing itself
    // shows in the two keys that are not rewritten.
    store.SetString("DeviceID", "d41f0c6a9e");
    this->Reopen();
    EXPECT_FALSE(this->Store().HasKey("StartupComplete"));
    EXPECT_FALSE(this->Store().HasKey("SoundVolume"));
    EXPECT_EQ(this->Store().GetString("DeviceID"), "d41f0c6a9e");
}

}  // namespace

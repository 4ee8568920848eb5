// The guarded palette lookup by a 1-based colour number, and colour
// numbers read from a button's text.
#include "game/slime/colour_lookup.h"

#include <gtest/gtest.h>

namespace sl::test {
namespace {

// Checks the two helpers that stand between a colour number and a palette, each with a table of
// cases. The lookup gives a pointer to the entry, or null and one warning; the text reader gives a
// number, or an empty optional when the text is not wholly a number.
TEST(ColourLookupTest, ANumberOutsideTheListGivesNothingAndWarnsNamingTheList) {
    const List<std::string> palette{"pink", "blue", "green"};
    struct Case {
        long number;
        const char* expected;  // nullptr: no entry
    };
    const Case cases[] = {{1, "pink"}, {3, "green"}, {0, nullptr}, {4, nullptr}, {-2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The log gathers entries across passes, so without this the checks for no entry and for
        // exactly one would see earlier warnings.
        log::clear();
        const std::string* entry = slime::colourEntry(palette, c.number, "Replay", "mymat");
        if (c.expected) {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(*entry, c.expected);
            EXPECT_TRUE(log::entries().empty());
        } else {
            EXPECT_EQ(entry, nullptr);
            ASSERT_EQ(log::entries().size(), 1u);
            EXPECT_EQ(log::entries()[0].level, LogLevel::Warning);
            EXPECT_NE(log::entries()[0].text.find("Replay"), std::string::npos);
            EXPECT_NE(log::entries()[0].text.find("mymat"), std::string::npos);
        }
    }
}

TEST(ColourLookupTest, OnlyAWholeNumberReadsAsAColourNumber) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // 0 and -1 are read as numbers although no palette has them: range is left to colourEntry. The
    // last text is a whole number but too large for a 32-bit int.
    const Case cases[] = {{"3", 3},  {"0", 0},          {"-1", -1},         {"12", 12},
                          {"", {}},  {"2x", {}},        {" 2", {}},         {"two", {}},
                          {"2.0", {}}, {"99999999999", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(slime::colourNumberFromText(c.text), c.expected);
    }
}

}  // namespace
}  // namespace sl::test

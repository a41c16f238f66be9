/*
 * Runs the engine's float parser and formatter beside std::from_chars and std::to_chars and
 * demands the same outcome. A flag on the two helpers picks the implementation, so the same calls
 * feed both. Reading is compared by error code, characters consumed and resulting bits, for float
 * and double; writing is compared by text, for float. The last test checks that a short buffer is
 * refused.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

// The web build's libc++ has no floating-point from_chars/to_chars; the replacements must read and write
// exactly what the desktop's standard library does.
namespace {

template <class Number>
struct Parsed {
    std::errc error;
    size_t used;
    Number value;
};

template <class Number>
Parsed<Number> Read(const std::string& text, bool ours) {
    // std::from_chars leaves this preset in place on failure, so the later comparison also shows
    // whether a failed read of ours left its output alone.
    Number value = -1234.5;
    const auto [end, error] = ours ? engine::FloatFromChars(text.data(), text.data() + text.size(), value)
                                   : std::from_chars(text.data(), text.data() + text.size(), value);
    return {error, static_cast<size_t>(end - text.data()), value};
}

// Compares bits rather than values, because -0 and 0 count as equal in a floating-point
// comparison.
template <class Number>
void ExpectSameRead(const std::string& text) {
    SCOPED_TRACE("\"" + text + "\"");
    const Parsed<Number> ours = Read<Number>(text, true), standard = Read<Number>(text, false);
    EXPECT_EQ(ours.error, standard.error);
    EXPECT_EQ(ours.used, standard.used);
    // A NaN's payload is nobody's business.
    if (std::isnan(standard.value))
        EXPECT_TRUE(std::isnan(ours.value));
    else
        EXPECT_EQ(std::memcmp(&ours.value, &standard.value, sizeof(Number)), 0) << ours.value;
}

std::string Written(float value, bool ours) {
    char digits[64];
    const auto [end, error] = ours ? engine::FloatToChars(digits, digits + sizeof digits, value)
                                   : std::to_chars(digits, digits + sizeof digits, value);
    EXPECT_EQ(error, std::errc());
    // No terminating zero is relied on; the end pointer sets the length.
    return std::string(digits, end);
}

TEST(FloatText, ReadsAsTheStandardLibraryDoes) {
    // clang-format off
    const char* const texts[] = {
        "0", "-0", "1", "1.5", "-2.25", ".5", "5.", ".", "-", "", "+1", " 1", "1e5", "1E-3", "1e", "1e+",
        "2.5e+3x", "0x10", "1,5", "inf", "-Infinity", "INFx", "nan", "nan(123)", "nan(", "3.4028235e38",
        "3.5e38", "1e39", "-1e39", "1e-40", "1e-46", "1e-50", "0.000000000000000000000000000000000000001",
        "123456789012345678901234567890", "00012.50", "1.17549435e-38", "7.0064923e-46", "abc", "1e-320", "1e-400", "1e309"};
    // clang-format on
    for (const std::string text : texts) {
        // The two widths part at the limits: 1e39 overflows a float but fits a double, while 1e309
        // overflows both.
        ExpectSameRead<float>(text);
        ExpectSameRead<double>(text);
    }
}

TEST(FloatText, WritesTheShortestTextTheStandardLibraryWrites) {
    for (const float value : {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 1e10f, 123456.0f, 100000.0f, 1234567.0f, 1e-5f,
                              0.0001f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777216.0f, 0.3f}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Written(value, true), Written(value, false));
    }
    // Finite floats across the whole range, by their bits.
    std::mt19937 bits(7);
    // Counts finite values only, so skipped infinities and NaNs do not eat into the 20000.
    int compared = 0;
    while (compared < 20000) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(bits()));
        if (!std::isfinite(value)) continue;
        ++compared;
        const std::string ours = Written(value, true), standard = Written(value, false);
        if (ours != standard) {
            ADD_FAILURE() << std::bit_cast<uint32_t>(value) << ": " << ours << " against " << standard;
            break;
        }
    }
}

TEST(FloatText, RefusesATooSmallBuffer) {
    // "1.25" takes four characters, one more than fits.
    char digits[3];
    EXPECT_EQ(engine::FloatToChars(digits, digits + sizeof digits, 1.25f).ec, std::errc::value_too_large);
}

}  // namespace

/*
 * Runs FitWindow over a table of wanted sizes and available areas, and compares the fitted width
 * and height exactly.
 */
#include <gtest/gtest.h>

#include "engine/platform/WindowFit.h"

namespace engine {
namespace {

struct FitCase {
    const char* name;
    WindowSize wanted, area, fitted;
};

class WindowFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFitTest, KeepsTheShapeInsideTheArea) {
    const FitCase& c = GetParam();
    const WindowSize fitted = FitWindow(c.wanted, c.area);
    EXPECT_EQ(fitted.width, c.fitted.width);
    EXPECT_EQ(fitted.height, c.fitted.height);
}

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

// TooWide scales by 1080/1920 = 0.5625, and 1080 * 0.5625 = 607.5 is cut to 607.
// ThinStaysOnePointWide scales by 0.1, which would leave no width, so 1 is the floor. An empty
// area leaves the wanted size unchanged.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowFitTest,
    ::testing::Values(FitCase{"FitsAsItIs", {540, 960}, {1080, 1920}, {540, 960}},
                      FitCase{"ExactlyTheArea", {1080, 1920}, {1080, 1920}, {1080, 1920}},
                      FitCase{"TooWide", {1920, 1080}, {1080, 1920}, {1080, 607}},
                      FitCase{"TooTall", {1080, 1920}, {1920, 1040}, {585, 1040}},
                      FitCase{"TooLargeBothWays", {4000, 2000}, {1000, 800}, {1000, 500}},
                      FitCase{"ThinStaysOnePointWide", {1, 10000}, {1920, 1000}, {1, 1000}},
                      FitCase{"NoDisplayToAsk", {1920, 1080}, {0, 0}, {1920, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

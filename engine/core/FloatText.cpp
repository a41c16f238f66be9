/*
 * Reads and writes floating-point text through the C library while returning the std::from_chars
 * and std::to_chars result types. Reading scans by hand for the end of the number, then hands only
 * that stretch to strtof or strtod, so their looser syntax, such as hex or a leading plus, stays
 * out. Writing raises the precision until the text reads back as the same float, then builds a
 * scientific and a fixed form and keeps the shorter.
 */
#include "engine/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithWord(const char* p, const char* last, const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) return false;
    // Setting bit 0x20 lowers an ASCII capital, so `word` must be given in lower case.
    for (size_t i = 0; i < n; ++i)
        if ((p[i] | 0x20) != word[i]) return false;
    return true;
}

// The end of the longest number from_chars would read at `p` (after any minus sign), or `p` when none.
const char* NumberEnd(const char* p, const char* last) {
    // The longer word goes first; otherwise "infinity" would end after three characters.
    if (StartsWithWord(p, last, "infinity")) return p + 8;
    if (StartsWithWord(p, last, "inf")) return p + 3;
    if (StartsWithWord(p, last, "nan")) {
        const char* q = p + 3;
        // "nan(12)" is taken whole, but without the closing bracket the number ends after "nan".
        if (q < last && *q == '(') {
            const char* r = q + 1;
            while (r < last && (IsDigit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_')) ++r;
            if (r < last && *r == ')') return r + 1;
        }
        return q;
    }
    const char* q = p;
    bool digits = false;
    while (q < last && IsDigit(*q)) ++q, digits = true;
    if (q < last && *q == '.') {
        const char* r = q + 1;
        bool fraction = false;
        while (r < last && IsDigit(*r)) ++r, fraction = true;
        if (digits || fraction) q = r, digits = true;
    }
    if (!digits) return p;
    // The exponent counts only with a digit in it: "2e+5" is read whole, "2e+" ends after the 2.
    if (q < last && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (r < last && (*r == '+' || *r == '-')) ++r;
        if (r < last && IsDigit(*r)) {
            while (r < last && IsDigit(*r)) ++r;
            q = r;
        }
    }
    return q;
}

template <class Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
    const char* start = first < last && *first == '-' ? first + 1 : first;
    const char* end = NumberEnd(start, last);
    if (end == start) return {first, std::errc::invalid_argument};
    // strto* needs a terminating null, which the caller's range may lack. The cut also leaves just
    // "0" of "0x10", which strto* would read as hex.
    const std::string text(first, end);
    // strto* set errno on a range error but do not clear it on success.
    errno = 0;
    const Number parsed = std::is_same_v<Number, float> ? std::strtof(text.c_str(), nullptr)
                                                        : std::strtod(text.c_str(), nullptr);
    // strto* report subnormal results as a range error too; from_chars only overflow and underflow to 0.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    // Reached only on success: reading "1e50" as a float reports out of range and leaves `value`
    // as it was.
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return FromChars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return FromChars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    char text[48];
    if (std::isnan(value)) {
        std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else if (value == 0.0f) {
        std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        // The fewest significant digits that read back as the same float (at most 9 for any float).
        char scientific[32];
        int precision = 1;
        for (; precision < 9; ++precision) {
            std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, value);
            if (std::strtof(scientific, nullptr) == value) break;
        }
        // Needed when the loop runs out at 9 digits, as the buffer then still holds the 8-digit
        // try.
        std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, value);
        // Split "-d.ddde+XX" into its digits and exponent.
        const bool negative = scientific[0] == '-';
        std::string digits;
        const char* p = scientific + (negative ? 1 : 0);
        for (; *p && *p != 'e'; ++p)
            if (IsDigit(*p)) digits += *p;
        const int exponent = std::atoi(p + 1);
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        const int count = static_cast<int>(digits.size());
        std::string exp = std::to_string(std::abs(exponent));
        if (exp.size() < 2) exp.insert(0, "0");
        std::string sci = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + "e" +
                          (exponent < 0 ? "-" : "+") + exp;
        std::string fixed;
        // 1500 has digits "15" and exponent 3, so nothing falls after the point.
        if (exponent >= count - 1) {
            // A whole number is written with all its digits, as the float holds it exactly.
            char whole[48];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
            fixed = whole;
        } else if (exponent < 0) {
            // 0.05 has digits "5" and exponent -2, so one zero follows the point.
            fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else {
            fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<size_t>(exponent + 1));
        }
        // A tie goes to the fixed form: "0.001" wins over "1e-03", but 0.0001 becomes "1e-04".
        const std::string& shorter = sci.size() < fixed.size() ? sci : fixed;
        std::snprintf(text, sizeof text, "%s%s", negative ? "-" : "", shorter.c_str());
    }
    const size_t length = std::strlen(text);
    // No terminating null is written, so text that exactly fills the range fits; longer text
    // leaves the range untouched.
    if (static_cast<size_t>(last - first) < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

}  // namespace engine

#include "engine/untrusted/NumberText.h"

#include <limits>

namespace orvanta
{

namespace
{
using Text = juce::String::CharPointerType;

constexpr juce::int64 intMax = std::numeric_limits<int>::max();
constexpr juce::int64 intMin = std::numeric_limits<int>::min();

/** The framework's reader keeps at most this many significant digits; every further digit before the
    decimal point adds one to its exponent. */
constexpr juce::int64 significantDigits = 18;

/** Far beyond any exponent that matters, and far from the end of an int64, so that sums never overflow. */
constexpr juce::int64 saturation = juce::int64 { 1 } << 40;

/** The exponent that the digits before the point add, as the framework counts them, or -1 when the
    text holds no digit at all (which the framework reads as 0 without looking for an exponent). */
juce::int64 skipMantissa (Text& text) noexcept
{
    juce::int64 integerDigits = 0;
    bool anyDigit = false, pointFound = false;

    for (;; ++text)
    {
        if (text.isDigit())
        {
            // Leading zeros before the point are not significant, so they add nothing.
            if (! pointFound && (integerDigits > 0 || *text != '0'))
                integerDigits = juce::jmin (integerDigits + 1, saturation);

            anyDigit = true;
        }
        else if (! pointFound && *text == '.')
        {
            pointFound = true;
        }
        else
        {
            break;
        }
    }

    return anyDigit ? juce::jmax (juce::int64 { 0 }, integerDigits - significantDigits) : -1;
}

/** The value of the exponent's digits, saturated, and whether it is negative; zero when there is none. */
juce::int64 readExponent (Text text) noexcept
{
    if (*text != 'e' && *text != 'E')
        return 0;

    ++text;
    const bool negative = *text == '-';

    if (*text == '-' || *text == '+')
        ++text;

    juce::int64 exponent = 0;

    for (; text.isDigit(); ++text)
        exponent = juce::jmin (exponent * 10 + (*text - '0'), saturation);

    return negative ? -exponent : exponent;
}
} // namespace

std::optional<double> readOverflowingNumber (const juce::String& text) noexcept
{
    auto t = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *t == '-';

    if (*t == '-' || *t == '+')
        ++t;

    const auto extraExponent = skipMantissa (t);

    if (extraExponent < 0)
        return {};

    // The reader adds the exponent's digits up in an int, then the extra exponent to them.
    const auto exponent = readExponent (t);
    const auto digitsOverflow = exponent > intMax || exponent < -intMax;
    const auto sum = extraExponent + exponent;

    if (! digitsOverflow && extraExponent <= intMax && sum >= intMin && sum <= intMax)
        return {};

    const auto magnitude = sum > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

double readNumber (const juce::String& text) noexcept
{
    if (const auto number = readOverflowingNumber (text))
        return *number;

    return text.getDoubleValue();
}

} // namespace orvanta

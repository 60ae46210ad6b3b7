#include "engine/untrusted/NumberText.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

using orvanta::readNumber;
using orvanta::readOverflowingNumber;

constexpr auto inf = std::numeric_limits<double>::infinity();

bool sameBits (double a, double b)
{
    return std::memcmp (&a, &b, sizeof (double)) == 0;
}

/** The framework's own reading, for texts whose exponent it can hold. */
double frameworkReading (const juce::String& text)
{
    return text.getDoubleValue();
}

/** The C library's reading of a decimal text, correctly rounded, whatever locale the process has set. */
double readInCLocale (const juce::String& text)
{
    static const auto cLocale = newlocale (LC_ALL_MASK, "C", nullptr);
    return strtod_l (text.toRawUTF8(), nullptr, cLocale);
}

struct Reading
{
    const char* text;
    double value;
};

const Reading overflowing[] = {
    { "1e99999999999", inf },
    { "0.31e396171877384185", inf },
    { "-2.5e99999999999", -inf },
    { "1e-99999999999", 0.0 },
    { "-1e-99999999999", -0.0 },
    { "0e99999999999", inf },
    { "  +7E+00000000000000000000099999999999x", inf },
    { "1e2147483648", inf },
    { "1e-2147483648", 0.0 },
    { ".5e-4294967296", 0.0 },
    // Nineteen digits before the point add one to the exponent, which then no longer fits.
    { "1234567890123456789e2147483647", inf },
    { "-1234567890123456789e2147483647", -inf },
};

TEST (NumberTextTest, ExponentsBeyondTheFrameworkReaderReadAsInfinityOrZero)
{
    for (const auto& [text, value] : overflowing)
    {
        SCOPED_TRACE (text);
        const auto read = readOverflowingNumber (text);
        ASSERT_TRUE (read.has_value());
        EXPECT_TRUE (sameBits (*read, value)) << *read;
        EXPECT_TRUE (sameBits (readNumber (text), value));
    }
}

TEST (NumberTextTest, ExponentsThatFitReadAsTheFrameworkReadsThem)
{
    const Reading fitting[] = {
        { "0.31", 0.31 },
        { "1e2147483647", inf },
        { "-1e-2147483647x", -0.0 },
        { "123456789012345678e2147483647", inf },
        { "1234567890123456789e2147483646", inf },
        { "1e400", inf },
        { "-1e-400", -0.0 },
        { "1e", 1.0 },
        { "1e+", 1.0 },
        { "e99999999999", 0.0 },
        { ".e99999999999", 0.0 },
        { "-", 0.0 },
        { "nan", std::numeric_limits<double>::quiet_NaN() },
        { "-inf", -inf },
        { "Infinity", inf },
        { "n1e99999999999", 0.0 },
        { "  \t 42", 42.0 },
        { "0x1p3", 0.0 },
        { "", 0.0 },
        { "1.5e00000000000000000003", 1500.0 },
        // The framework's reader settles an exponent beyond the decimal range of a double before it
        // looks at the digits, even where a double would hold the number.
        { "1e-309", 0.0 },
        { "0.001e310", inf },
        // It keeps eighteen significant digits, the zeros after the point among them.
        { "0.0000000000000000001", 0.0 },
        // With no digit other than leading zeros, it loses the sign.
        { "-0", 0.0 },
    };

    for (const auto& [text, value] : fitting)
    {
        SCOPED_TRACE (text);
        EXPECT_FALSE (readOverflowingNumber (text).has_value());
        const auto read = readNumber (text);
        EXPECT_TRUE (sameBits (read, value)) << read;
    }
}

/** A random number text: a sign, one to the reader's 18 significant digits before the point, a
    fraction, and an exponent of up to twelve digits; the sign, the fraction and the exponent may be
    left out. */
struct RandomNumberText
{
    juce::String sign, wholeDigits, fraction;
    juce::String exponentSign;
    juce::int64 exponent = -1;

    explicit RandomNumberText (juce::Random& random)
    {
        const juce::String signs[] = { "", "-", "+" };
        sign = signs[random.nextInt (3)];
        wholeDigits = digits (random, random.nextInt ({ 1, 19 }));

        if (random.nextBool())
            fraction = "." + digits (random, random.nextInt (25));

        if (random.nextInt (4) != 0)
        {
            exponentSign = signs[random.nextInt (3)];
            const auto exponentDigits = random.nextInt ({ 1, 13 });
            exponent = random.nextInt64() % powerOfTen (exponentDigits);
            exponent = exponent < 0 ? -exponent : exponent;
        }
    }

    juce::String text() const
    {
        return exponent < 0 ? mantissa() : mantissa() + "e" + exponentSign + juce::String (exponent);
    }

    bool exponentFits() const { return exponent <= std::numeric_limits<int>::max(); }

    /** The text with its exponent replaced by one just beyond the range of a double. */
    juce::String beyondTheRange() const { return mantissa() + (exponentSign == "-" ? "e-400" : "e400"); }

    /** What the framework's reader gives for the text when its exponent fits, worked out from the
        digits as that reader's source shows it treats them. */
    double expectedReading() const
    {
        const auto negative = sign == "-";
        const auto written = exponent < 0 ? 0 : (exponentSign == "-" ? -exponent : exponent);

        // Past these bounds the reader gives the end of the range without looking at the digits.
        if (written < std::numeric_limits<double>::min_exponent10 - 1)
            return negative ? -0.0 : 0.0;

        if (written > std::numeric_limits<double>::max_exponent10 + 1)
            return negative ? -inf : inf;

        // Otherwise it hands the C library's reader, in the "C" locale, the digits cut after eighteen
        // significant ones: zeros leading the digits before the point do not count, every digit after
        // the point does, and as there are at most eighteen digits before the point only the fraction
        // is ever cut. Both readings round the same decimal number correctly, so they agree bit for bit;
        // where nothing is cut, that number is the text's own.
        constexpr int significantDigits = 18;
        const auto significantWhole = wholeDigits.trimCharactersAtStart ("0");
        const auto pointAndKeptFraction = fraction.substring (0, 1 + significantDigits - significantWhole.length());
        auto kept = sign + significantWhole + pointAndKeptFraction;

        if (exponent >= 0)
            kept << "e" << exponentSign << juce::String (exponent);

        return readInCLocale (kept);
    }

private:
    juce::String mantissa() const { return sign + wholeDigits + fraction; }

    static juce::String digits (juce::Random& random, int count)
    {
        juce::String text;

        for (int i = 0; i < count; ++i)
            text << random.nextInt (10);

        return text;
    }

    static juce::int64 powerOfTen (int exponent)
    {
        juce::int64 power = 1;

        while (--exponent >= 0)
            power *= 10;

        return power;
    }
};

TEST (NumberTextTest, RandomTextsReadAsTheFrameworkReadsThemOrAsItReadsTheEndsOfTheRange)
{
    juce::Random random (0x4c756d6e756d);
    int overflows = 0;

    for (int round = 0; round < 200000; ++round)
    {
        const RandomNumberText number (random);
        const auto text = number.text();
        SCOPED_TRACE (text.toStdString());

        if (number.exponentFits())
        {
            ASSERT_FALSE (readOverflowingNumber (text).has_value());
            const auto read = readNumber (text);
            const auto expected = number.expectedReading();
            ASSERT_TRUE (sameBits (read, expected)) << read << " instead of " << expected;
        }
        else
        {
            ++overflows;
            const auto read = readOverflowingNumber (text);
            ASSERT_TRUE (read.has_value());
            ASSERT_TRUE (sameBits (*read, frameworkReading (number.beyondTheRange())));
        }
    }

    // Both kinds of text are drawn often.
    EXPECT_GT (overflows, 10000);
    EXPECT_LT (overflows, 190000);
}

} // namespace

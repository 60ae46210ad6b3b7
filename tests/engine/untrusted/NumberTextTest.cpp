#include "engine/untrusted/NumberText.h"

#include <gtest/gtest.h>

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

struct Overflowing
{
    const char* text;
    double value;
};

const Overflowing overflowing[] = {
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
    const char* texts[] = {
        "0.31", "1e2147483647", "-1e-2147483647x", "123456789012345678e2147483647",
        "1234567890123456789e2147483646", "1e400", "-1e-400", "1e", "1e+", "e99999999999", ".e99999999999",
        "-", "nan", "-inf", "Infinity", "n1e99999999999", "  \t 42", "0x1p3", "", "1.5e00000000000000000003",
    };

    for (const auto* text : texts)
    {
        SCOPED_TRACE (text);
        EXPECT_FALSE (readOverflowingNumber (text).has_value());
        EXPECT_TRUE (sameBits (readNumber (text), frameworkReading (text)));
    }
}

/** A random number text: a sign, one to the reader's 18 significant digits before the point, a
    fraction, and an exponent of up to twelve digits; the sign, the fraction and the exponent may be
    left out. */
struct RandomNumberText
{
    juce::String mantissa;
    juce::String exponentSign;
    juce::int64 exponent = -1;

    explicit RandomNumberText (juce::Random& random)
    {
        const juce::String signs[] = { "", "-", "+" };
        mantissa = signs[random.nextInt (3)] + digits (random, random.nextInt ({ 1, 19 }));

        if (random.nextBool())
            mantissa << "." << digits (random, random.nextInt (25));

        if (random.nextInt (4) != 0)
        {
            exponentSign = signs[random.nextInt (3)];
            exponent = random.nextInt64() % powerOfTen (random.nextInt ({ 1, 13 }));
            exponent = exponent < 0 ? -exponent : exponent;
        }
    }

    juce::String text() const
    {
        return exponent < 0 ? mantissa : mantissa + "e" + exponentSign + juce::String (exponent);
    }

    bool exponentFits() const { return exponent <= std::numeric_limits<int>::max(); }

    /** The text with its exponent replaced by one just beyond the range of a double. */
    juce::String beyondTheRange() const { return mantissa + (exponentSign == "-" ? "e-400" : "e400"); }

private:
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
            ASSERT_TRUE (sameBits (readNumber (text), frameworkReading (text)));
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

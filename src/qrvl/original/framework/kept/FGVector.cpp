// Fixed-point 2D vector operations.
#include "qrvl/original/framework/kept/FGVector.h"

#include "qrvl/original/framework/kept/FGFixed.h"

#include <climits>
#include <cstdint>

// Does 2D vector arithmetic on raw fixed-point integers, changing the vector in place. Sums and
// differences work directly on the raw values, while products, quotients, roots and angles go
// through FGFixed. Multiplying and dividing by a scalar share scale(), and normalize() is a
// division by the vector's own length.
void FGVector::setXY(int fixedX, int fixedY)
{
    x = fixedX;
    y = fixedY;
}

void FGVector::setRTheta(int r, int angle)
{
    x = FGFixed::multiply(r, FGFixed::cos(angle));
    y = FGFixed::multiply(r, FGFixed::sin(angle));
}

int FGVector::getLength() const
{
    // In raw units the length is the root of x x x + y x y; summed wide so
    // that long vectors keep their length.
    uint64_t const square = static_cast<uint64_t>(int64_t{x} * x) + static_cast<uint64_t>(int64_t{y} * y);
    // No rescaling is needed after the root: for (3.0, 4.0) the raw values are 768 and 1024, the
    // sum of squares is 1638400, and its root 1280 is 5.0 again.
    uint32_t const length = FGFixed::integerRoot(square);
    // Two components near the int limits give a root of about 3.04 billion, which fits 32 unsigned
    // bits but not an int, so the result is capped.
    return length > INT_MAX ? INT_MAX : static_cast<int>(length);
}

int FGVector::getAngle() const
{
    // x is passed before y, the reverse of the order std::atan2 takes.
    return FGFixed::atan2(x, y);
}

void FGVector::addVector(FGVector const& v)
{
    x += v.x;
    y += v.y;
}

void FGVector::subtractVector(FGVector const& v)
{
    x -= v.x;
    y -= v.y;
}

void FGVector::scalarMultiply(int f)
{
    scale(f, false);
}

void FGVector::scalarDivide(int f)
{
    scale(f, true);
}

void FGVector::scale(int f, bool dividing)
{
    // A factor below 1.0 turns into its reciprocal and the opposite operation.
    bool const direct = f >= FGFixed::kOne;
    // Multiplying by 0.5 (raw 128) gives the factor 512, which is 2.0, and the vector is then
    // divided by it. Negative factors also take this path.
    int const factor = direct ? f : FGFixed::divide(FGFixed::kOne, f);
    // Multiplies when exactly one of direct and dividing is true: a plain multiplication, or a
    // division by a factor that was turned into its reciprocal.
    int (*const apply)(int, int) = direct != dividing ? FGFixed::multiply : FGFixed::divide;
    x = apply(x, factor);
    y = apply(y, factor);
}

void FGVector::rotate(int angle)
{
    int const c = FGFixed::cos(angle);
    int const s = FGFixed::sin(angle);
    // The new x is held back until y is computed, because the line for y still needs the old x.
    int const rotatedX = FGFixed::multiply(x, c) - FGFixed::multiply(y, s);
    y = FGFixed::multiply(x, s) + FGFixed::multiply(y, c);
    x = rotatedX;
}

void FGVector::normalize()
{
    scalarDivide(getLength());
}

void FGVector::setLength(int length)
{
    // Measured once before x changes, since both components must be scaled by the same old length.
    int const old = getLength();
    x = FGFixed::divide(FGFixed::multiply(x, length), old);
    y = FGFixed::divide(FGFixed::multiply(y, length), old);
}

FGString FGVector::toFGString() const
{
    FGString text("(");
    text.add(FGFixed::toFGString(x));
    text.add(", ");
    text.add(FGFixed::toFGString(y));
    text.add(")");
    return text;
}
